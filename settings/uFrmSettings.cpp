#include "settings/uFrmSettings.h"

#include <iterator>
#include <utility>

#include "settings/CreationSteps.h"
#include "settings/LanguageTable.h"
#include "settings/LanguageVar.h"
#include "settings/ProcessState.h"
#include "settings/uRegistryFunctions.h"
#include "ui/Application.h"
#include "ui/ShellOpen.h"
#include "win32/Handles.h"

namespace korvane {

using ui::Bounds;

TFrmSettings* FrmSettings = nullptr;

namespace {

// The key of a language file that names its language in that language.
constexpr wchar_t kLanguageNameKey[] = L"LanguageName";

constexpr int kClientWidth = 546;
constexpr int kClientHeight = 262;
const ui::FontSpec kDialogFont{L"Verdana", 11};

void Apply(const TLanguageEntry& entry, const std::wstring& text) {
  ui::Form* form = ui::Application::FindForm(entry.Form);
  if (form == nullptr) return;
  ui::Captioned* target = form->FindCaptioned(entry.Target);
  if (target == nullptr) return;
  const std::wstring shown = Decorate(entry, text);
  if (entry.Kind == TTextKind::Hint) {
    target->SetHint(shown);
  } else {
    target->SetCaption(shown);
  }
}

}  // namespace

TFrmSettings::TFrmSettings(TSettingsLocation settings, std::wstring appFolder,
                           TSettingsLocation handlerKey)
    : Form(L"FrmSettings", ui::kDialogStyle, kDialogFont),
      CheckBox1(*this, L"CheckBox1", Bounds(24, 104, 489, 17), L"Add to &Explorer Context Menu",
                false),
      cbLang(*this, L"cbLang", Bounds(24, 62, 233, 21)),
      Button1(*this, L"Button1", Bounds(24, 216, 137, 25), L"&Close"),
      CheckBox3(*this, L"CheckBox3", Bounds(24, 127, 489, 17),
                L"&Minimize application window when started manually", false),
      Label6(*this, L"Label6", 24, 40, L"Select &language:"),
      settings_(std::move(settings)),
      appFolder_(std::move(appFolder)),
      handlerKey_(std::move(handlerKey)) {
  FrmSettings = this;
  SetCaption(L"Settings");
  SetClientSize(kClientWidth, kClientHeight);
  Label6.SetFocusControl(cbLang);
  SetDefaultButton(&Button1);
  CheckBox1.OnClick = [this] { RunShowingRegistryError(Handle(), [this] { CheckBox1Click(); }); };
  CheckBox3.OnClick = [this] { RunShowingRegistryError(Handle(), [this] { CheckBox3Click(); }); };
  cbLang.OnChange = [this] { RunShowingRegistryError(Handle(), [this] { cbLangChange(); }); };
  Button1.OnClick = [this] { Button1Click(); };
  FormCreate();
}

TFrmSettings::~TFrmSettings() {
  if (FrmSettings == this) FrmSettings = nullptr;
}

void TFrmSettings::FormCreate() {
  RunCreationSteps(
      Handle(),
      {[this] { InitializeLanguage(); },
       [this] {
         if (RegValueExists(settings_.Root, settings_.Path, L"ShellExtensionEnabled")) {
           CheckBox1.SetChecked(
               RegReadBool(settings_.Root, settings_.Path, L"ShellExtensionEnabled"));
         }
       },
       [this] {
         if (RegValueExists(settings_.Root, settings_.Path, L"CheckBox3")) {
           CheckBox3.SetChecked(RegReadBool(settings_.Root, settings_.Path, L"CheckBox3"));
         }
       }});
}

std::wstring TFrmSettings::SetLanguageVar(const std::wstring& sKeyName,
                                          const std::wstring& sDefault) const {
  return korvane::SetLanguageVar(sKeyName, sDefault);
}

void TFrmSettings::SetLanguage() {
  for (const TLanguageEntry& entry : WindowTexts()) {
    Apply(entry, SetLanguageVar(std::wstring(entry.Key), std::wstring(entry.Default)));
  }
}

void TFrmSettings::InitializeLanguage() {
  FillLanguageList(LanguageFolder());
  std::wstring stored;
  if (RegValueExists(settings_.Root, settings_.Path, kLanguageValueName)) {
    stored = RegReadString(settings_.Root, settings_.Path, kLanguageValueName);
  }
  const std::wstring wanted = stored.empty() ? std::wstring(L"English") : stored;
  cbLang.SetItemIndex(-1);
  for (int i = 0; i < cbLang.ItemCount(); ++i) {
    if (LanguageAt(i) == wanted) cbLang.SetItemIndex(i);
  }
  cbLangChange();
}

std::wstring TFrmSettings::LanguageAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= languages_.size()) return {};
  return languages_[static_cast<size_t>(index)];
}

void TFrmSettings::cbLangChange() {
  const std::wstring name = LanguageAt(cbLang.ItemIndex());
  RegWriteString(settings_.Root, settings_.Path, kLanguageValueName, name);
  LanguageFile = LanguageFolder() + name + L".ini";
  SetLanguage();
}

void TFrmSettings::FillLanguageList(const std::wstring& folder) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return;
  }
  WIN32_FIND_DATAW entry{};
  const UniqueFind find(::FindFirstFileW((folder + L"*.ini").c_str(), &entry));
  if (!find) return;
  do {
    std::wstring name = LangNameFromFile(entry.cFileName);
    cbLang.AddItem(LanguageOwnName(folder + entry.cFileName, name));
    languages_.push_back(std::move(name));
  } while (::FindNextFileW(find.get(), &entry));
}

std::wstring TFrmSettings::LanguageOwnName(const std::wstring& file, const std::wstring& fallback) {
  if (!IsFileFollowingLinks(file)) return fallback;
  wchar_t name[256] = {};
  const DWORD length = ::GetPrivateProfileStringW(
      L"Language", kLanguageNameKey, L"", name, static_cast<DWORD>(std::size(name)), file.c_str());
  return length == 0 ? fallback : std::wstring(name, length);
}

std::wstring TFrmSettings::LangNameFromFile(const std::wstring& fileName) {
  std::wstring name = fileName;
  const size_t slash = name.find_last_of(L"\\/:");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

void TFrmSettings::CheckBox1Click() {
  const bool wanted = CheckBox1.Checked();
  RegWriteBool(settings_.Root, settings_.Path, L"ShellExtensionEnabled", wanted);
  if (RegKeyExists(handlerKey_.Root, handlerKey_.Path) != wanted) RegisterShellExtension(wanted);
}

void TFrmSettings::CheckBox3Click() {
  RegWriteBool(settings_.Root, settings_.Path, L"CheckBox3", CheckBox3.Checked());
}

void TFrmSettings::Button1Click() { Close(); }

void TFrmSettings::RegisterShellExtension(bool enable) {
  try {
    const std::wstring library = L"\"" + appFolder_ + std::wstring(ShellExtensionFile) + L"\"";
    ui::ShellExecuteCommand({L"open", GetSystemFolder() + L"regsvr32.exe",
                             (enable ? L"/s " : L"/u /s ") + library, L"", SW_HIDE});
  } catch (...) {
    // A command that cannot be built or started is left unsaid.
  }
}

}  // namespace korvane
