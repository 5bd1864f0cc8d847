// The four windows of the program made as at start-up (main window, Filters
// dialog, About box, Settings dialog), with scratch settings, a scratch program folder for
// the language files and the Explorer library, a scratch key standing for
// the Explorer handler key, and the shell seam watched.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/uFrmAbout.h"
#include "settings/AppFolder.h"
#include "settings/ProcessState.h"
#include "settings/uFrmOutputFormat.h"
#include "settings/uFrmSettings.h"
#include "settings/uRegistryFunctions.h"
#include "tests/wine/form_test_support.h"
#include "ui/Application.h"
#include "ui/ShellOpen.h"
#include "ui/Timer.h"

namespace korvane::testing {

// Writes `text` as a UTF-16LE file with a byte-order mark.
inline void WriteUtf16File(const std::wstring& path, const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
  }
  TempFolder::WriteAt(path, bytes);
}

// The language files shipped beside the program (and beside the tests).
inline std::wstring ShippedFolder() { return GetAppFolder() + L"Langs\\"; }

// The names of the shipped languages, sorted.
inline std::vector<std::wstring> ShippedLanguages() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry{};
  HANDLE find = ::FindFirstFileW((ShippedFolder() + L"*.ini").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(TFrmSettings::LangNameFromFile(entry.cFileName));
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

inline bool SameRectAs(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Clicks a link label as the mouse does.
inline void ClickLink(const ui::Control& link) {
  ::SendMessageW(::GetParent(link.Handle()), WM_COMMAND,
                 MAKEWPARAM(::GetDlgCtrlID(link.Handle()), STN_CLICKED),
                 reinterpret_cast<LPARAM>(link.Handle()));
}

class DialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui::Application::Initialize(); }

  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    ResetProcessState();
    const std::wstring base = L"\\Software\\KorvaneTest\\Dialogs" +
                              std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(counter_++);
    settings_ = {HKEY_CURRENT_USER, base + L"\\Settings"};
    handler_ = {HKEY_CURRENT_USER, base + L"\\Handler"};
    base_ = base;
    ui::ReplaceShellExecute(
        [this](const ui::ShellCommand& command) { started_.push_back(command); });
  }
  void TearDown() override {
    settings.reset();
    about.reset();
    filters.reset();
    main.reset();
    ui::ReplaceShellExecute({});
    ResetProcessState();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str() + 1);
  }

  // The program folder, ending in a backslash.
  std::wstring AppFolder() const { return folder_.Path() + L"\\"; }
  std::wstring LangsFolder() const { return AppFolder() + L"Langs\\"; }
  void MakeLangsFolder() const { folder_.MakeFolder(L"Langs"); }
  void WriteLanguage(const std::wstring& name, const std::wstring& entries) const {
    MakeLangsFolder();
    WriteUtf16File(LangsFolder() + name + L".ini", L"[Language]\r\n" + entries);
  }

  void CreateAll(const std::wstring& commandLine = L"Korvane.exe") {
    main = std::make_unique<TForm1>(commandLine, settings_, "");
    ui::Application::SetMainForm(main.get());
    filters = std::make_unique<TFrmOutputFormat>(settings_);
    about = std::make_unique<TFrmAbout>();
    settings = std::make_unique<TFrmSettings>(settings_, AppFolder(), handler_);
  }

  // Picks entry `index` of the language list as the user does.
  void PickLanguage(int index) {
    ui::ComboBox& list = settings->cbLang;
    ::SendMessageW(list.Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(settings->Handle(), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(list.Handle()), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list.Handle()));
  }
  // The entry of the language whose file is `name` + ".ini".
  int IndexOf(const std::wstring& name) const {
    for (int i = 0; i < settings->cbLang.ItemCount(); ++i) {
      if (settings->LanguageAt(i) == name) return i;
    }
    return -1;
  }
  std::wstring StoredLanguage() const {
    return RegReadString(settings_.Root, settings_.Path, L"cbLang");
  }
  void MakeHandlerKey() const {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(handler_.Root, handler_.Path.c_str() + 1, 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
  }

  // What a dialog looked like while the menu item showed it modally;
  // `close` ends it from inside its loop.
  struct ModalLook {
    bool Shown = false;
    bool OwnerDisabled = false;
    bool CentredOverMain = false;
  };
  ModalLook ShowFromMenu(ui::Form& dialog, const ui::MenuItem& item,
                         const std::function<void()>& close) {
    main->Show();
    ModalLook look;
    ui::Timer probe(dialog, 10, true);
    probe.OnTimer = [&] {
      probe.SetEnabled(false);
      look.Shown = ::IsWindowVisible(dialog.Handle()) != FALSE;
      look.OwnerDisabled = !::IsWindowEnabled(main->Handle());
      RECT r{};
      RECT over{};
      ::GetWindowRect(dialog.Handle(), &r);
      ::GetWindowRect(main->Handle(), &over);
      look.CentredOverMain = std::abs((r.left + r.right) - (over.left + over.right)) <= 2 &&
                             std::abs((r.top + r.bottom) - (over.top + over.bottom)) <= 2;
      close();
    };
    ::SendMessageW(main->Handle(), WM_COMMAND, item.Command(), 0);
    return look;
  }

  static void Click(const ui::Control& control) {
    ::SendMessageW(control.Handle(), BM_CLICK, 0, 0);
  }

  TempFolder folder_;
  TSettingsLocation settings_;
  TSettingsLocation handler_;
  std::wstring base_;
  std::vector<ui::ShellCommand> started_;
  std::unique_ptr<TForm1> main;
  std::unique_ptr<TFrmOutputFormat> filters;
  std::unique_ptr<TFrmAbout> about;
  std::unique_ptr<TFrmSettings> settings;
  static inline int counter_ = 0;
};

}  // namespace korvane::testing
