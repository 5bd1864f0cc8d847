// The Settings dialog of the real Korvane.exe registering the real
// Ferrulet.dll beside it: its check box starts regsvr32, and the handler key
// appears and disappears; a start with the entry switched on and the key
// gone registers the library again.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/WindowProbe.h"
#include "win32/Handles.h"

namespace {

using e2e::KorvaneProcess;

constexpr DWORD kPatience = 60000;
constexpr wchar_t kHandlerKey[] = L"*\\shellex\\ContextMenuHandlers\\Quenfold";

bool HandlerKeyExists() {
  korvane::UniqueKey key;
  return ::RegOpenKeyExW(HKEY_CLASSES_ROOT, kHandlerKey, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

// Waits, with a generous bound, for the tool that runs on its own.
bool HandlerKeyBecomes(bool present) {
  const DWORD start = ::GetTickCount();
  while (HandlerKeyExists() != present) {
    if (::GetTickCount() - start > kPatience) return false;
    ::Sleep(50);
  }
  return true;
}

struct FindForm {
  DWORD Pid;
  const wchar_t* Name;
  HWND Found;
};

BOOL CALLBACK FindFormProc(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<FindForm*>(lp);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(w, &owner);
  if (owner != f->Pid || probe::ControlName(w) != f->Name) return TRUE;
  f->Found = w;
  return FALSE;
}

// The program's Settings dialog (hidden until shown, but there).
HWND SettingsDialog(DWORD pid) {
  FindForm f{pid, L"FrmSettings", nullptr};
  ::EnumWindows(FindFormProc, reinterpret_cast<LPARAM>(&f));
  return f.Found;
}

// Each test starts with no settings but the accepted agreement and without
// the handler key, and leaves it so.
class RegistrationE2E : public e2e::FirstStart {
 protected:
  void SetUp() override {
    e2e::FirstStart::SetUp();
    ::RegDeleteKeyW(HKEY_CLASSES_ROOT, kHandlerKey);
  }
  void TearDown() override {
    ::RegDeleteKeyW(HKEY_CLASSES_ROOT, kHandlerKey);
    e2e::FirstStart::TearDown();
  }
  static void ClickAddToExplorer(HWND settings) {
    ::SendMessageW(probe::FindControl(settings, L"CheckBox1"), BM_CLICK, 0, 0);
  }
};

TEST_F(RegistrationE2E, TheCheckBoxRegistersAndUnregistersTheLibrary) {
  KorvaneProcess k(L"");
  HWND top = probe::WaitForMainWindow(k.Pid(), kPatience);
  ASSERT_NE(top, nullptr);
  HWND settings = SettingsDialog(k.Pid());
  ASSERT_NE(settings, nullptr);
  ASSERT_FALSE(HandlerKeyExists());
  ClickAddToExplorer(settings);
  EXPECT_TRUE(HandlerKeyBecomes(true));
  ClickAddToExplorer(settings);
  EXPECT_TRUE(HandlerKeyBecomes(false));
  ::PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_EQ(k.WaitForExit(20000), 0u);
}

TEST_F(RegistrationE2E, AStartWithTheEntryOnAndTheKeyGoneRegistersTheLibraryAgain) {
  korvane::UniqueKey key;
  ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, e2e::kProgramKey, 0, KEY_ALL_ACCESS, key.put()),
            ERROR_SUCCESS);
  const DWORD on = 1;
  ::RegSetValueExW(key.get(), L"ShellExtensionEnabled", 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&on), sizeof on);
  KorvaneProcess k(L"");
  HWND top = probe::WaitForMainWindow(k.Pid(), kPatience);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(HandlerKeyBecomes(true));
  // Switched off again from the dialog, the library is unregistered.
  HWND settings = SettingsDialog(k.Pid());
  ASSERT_NE(settings, nullptr);
  ClickAddToExplorer(settings);
  EXPECT_TRUE(HandlerKeyBecomes(false));
  ::PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_EQ(k.WaitForExit(20000), 0u);
}

}  // namespace
