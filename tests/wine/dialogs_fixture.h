// The windows of the program made as at start-up (main window, Filters
// dialog, About box, Settings dialog), or every window of the program's table
// (ProgramWindows), with scratch settings, a scratch program folder for the
// language files and the Explorer library, a scratch key standing for the
// Explorer handler key, and the shell seam watched.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramWindows.h"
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
    others_.clear();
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

  // The scratch places of this test, for windows made through the table.
  TWindowPlaces Places(const std::wstring& commandLine = L"Korvane.exe") const {
    return {commandLine, settings_, "", AppFolder(), handler_};
  }

  // The main window and the start-up's windows, made as the program makes
  // them.
  void CreateAll(const std::wstring& commandLine = L"Korvane.exe") {
    const TWindowPlaces places = Places(commandLine);
    main = MakeProgramWindow<TForm1>(L"Form1", places);
    ui::Application::SetMainForm(main.get());
    for (std::unique_ptr<ui::Form>& form : MakeStartWindows(places)) {
      if (Take(form, filters) || Take(form, about) || Take(form, settings)) continue;
      others_.push_back(std::move(form));
    }
  }

  // Every window of the program's table, each made through its row: the
  // start-up's as at start-up, then the others (the agreement, the windows
  // made when asked for) in the table's order. A row that makes no window
  // fails the test.
  void CreateEveryWindow() {
    CreateAll();
    for (const TProgramWindow& row : ProgramWindows()) {
      if (row.Time == TWindowTime::Main || row.Time == TWindowTime::Start) continue;
      try {
        others_.push_back(MakeProgramWindow(row.Name, Places()));
      } catch (const std::exception& e) {
        ADD_FAILURE() << "window " << std::string(row.Name.begin(), row.Name.end())
                      << " was not made: " << e.what();
      }
    }
  }

  // The windows the table names, in its order, that this test made.
  std::vector<ui::Form*> EveryWindow() const {
    std::vector<ui::Form*> made = {main.get(), filters.get(), about.get(), settings.get()};
    for (const auto& form : others_) made.push_back(form.get());
    std::vector<ui::Form*> windows;
    for (const TProgramWindow& row : ProgramWindows()) {
      for (ui::Form* form : made) {
        if (form != nullptr && form->Name() == row.Name) windows.push_back(form);
      }
    }
    return windows;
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
      // Centred over the main window, as far as the work area of the screen
      // allows: a main window larger than the screen stands at its top-left,
      // and the dialog stays inside the screen.
      MONITORINFO screen{};
      screen.cbSize = sizeof screen;
      ::GetMonitorInfoW(::MonitorFromWindow(dialog.Handle(), MONITOR_DEFAULTTONEAREST), &screen);
      const RECT& work = screen.rcWork;
      auto centred = [](LONG over0, LONG over1, LONG size, LONG work0, LONG work1) {
        return std::max(std::min((over0 + over1 - size) / 2, work1 - size), work0);
      };
      look.CentredOverMain = std::abs(r.left - centred(over.left, over.right, r.right - r.left,
                                                       work.left, work.right)) <= 1 &&
                             std::abs(r.top - centred(over.top, over.bottom, r.bottom - r.top,
                                                      work.top, work.bottom)) <= 1;
      close();
    };
    ::SendMessageW(main->Handle(), WM_COMMAND, item.Command(), 0);
    return look;
  }

  static void Click(const ui::Control& control) {
    ::SendMessageW(control.Handle(), BM_CLICK, 0, 0);
  }

  // Moves `form` into `slot` when it is a window of the slot's class.
  template <class T>
  static bool Take(std::unique_ptr<ui::Form>& form, std::unique_ptr<T>& slot) {
    if (dynamic_cast<T*>(form.get()) == nullptr) return false;
    slot.reset(static_cast<T*>(form.release()));
    return true;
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
  // The table's other windows that this test made.
  std::vector<std::unique_ptr<ui::Form>> others_;
  static inline int counter_ = 0;
};

}  // namespace korvane::testing
