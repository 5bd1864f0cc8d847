// The Settings dialog: the language of the user interface, the Explorer
// context-menu entry, and starting minimised. Every change counts at once.
// Creating it chooses and applies the language for every window, so it is
// made last, after the windows it translates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/AppFolder.h"
#include "settings/SettingsLocation.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "win32/ProgramNames.h"

namespace korvane {

// Present while the Explorer library is registered.
inline constexpr std::wstring_view ContextMenuHandlerKey =
    L"\\*\\shellex\\ContextMenuHandlers\\" KORVANE_HANDLER_NAME;
// The library, in the program folder.
inline constexpr std::wstring_view ShellExtensionFile = L"Ferrulet.dll";

inline TSettingsLocation ContextMenuHandlerLocation() {
  return {HKEY_CLASSES_ROOT, std::wstring(ContextMenuHandlerKey)};
}

class TFrmSettings : public ui::Form {
 public:
  // Keeps its settings under `settings`, finds the language files and the
  // Explorer library in `appFolder` (ending in a backslash) and tests
  // `handlerKey` for the library's registration. Tests give places of their
  // own.
  explicit TFrmSettings(TSettingsLocation settings = ProgramSettingsLocation(),
                        std::wstring appFolder = GetAppFolder(),
                        TSettingsLocation handlerKey = ContextMenuHandlerLocation());
  ~TFrmSettings() override;

  ui::CheckBox CheckBox1;
  ui::ComboBox cbLang;
  ui::Button Button1;
  ui::CheckBox CheckBox3;
  ui::Label Label6;

  // The program-wide text lookup (it uses nothing of the dialog).
  std::wstring SetLanguageVar(const std::wstring& sKeyName, const std::wstring& sDefault) const;
  // Puts the current language's texts into every translated window that
  // exists; a window or control that does not is passed over.
  void SetLanguage();
  // Fills the language list, selects the stored language (or "English") and
  // applies it.
  void InitializeLanguage();
  void cbLangChange();
  // Adds one entry per "*.ini" of `folder` (ending in a backslash), in the
  // order the file system gives them: the language's own name from the file
  // (LanguageOwnName). Choosing and storing go by the file's name.
  void FillLanguageList(const std::wstring& folder);
  static std::wstring LangNameFromFile(const std::wstring& fileName);
  // The name a language file gives its language in its own tongue (key
  // "LanguageName" of section "Language", such as "Deutsch"), or `fallback`
  // when the file has none or an empty one.
  static std::wstring LanguageOwnName(const std::wstring& file, const std::wstring& fallback);
  // The language of entry `index` of the list: its file's name without
  // ".ini", as "cbLang" stores it; empty for -1 or an index past the list.
  std::wstring LanguageAt(int index) const;
  std::wstring LanguageFolder() const { return appFolder_ + L"Langs\\"; }

  void CheckBox1Click();
  void CheckBox3Click();
  void Button1Click();
  // Starts regsvr32, hidden, on the library: registers it or unregisters it.
  void RegisterShellExtension(bool enable);

 private:
  void FormCreate();

  TSettingsLocation settings_;
  std::wstring appFolder_;
  TSettingsLocation handlerKey_;
  // The file name (without ".ini") of each entry of cbLang, in list order.
  std::vector<std::wstring> languages_;
};

// The Settings dialog while it exists: the program's text lookup.
extern TFrmSettings* FrmSettings;

}  // namespace korvane
