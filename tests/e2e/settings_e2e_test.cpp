// The Settings dialog's choices at a start of the real Korvane.exe: the
// stored language shown from the files beside the program, and the window
// started minimised.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/WindowProbe.h"

namespace {

using e2e::CloseAndExpectExitZero;
using e2e::KorvaneProcess;
using e2e::kStartTimeout;
using e2e::StoreValue;

class SettingsE2E : public e2e::FirstStart {
 protected:
  static std::wstring StoredLanguage() {
    wchar_t value[256] = {};
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, e2e::kProgramKey, L"cbLang", RRF_RT_REG_SZ, nullptr,
                       value, &size) != ERROR_SUCCESS) {
      return L"<none>";
    }
    return value;
  }
};

TEST_F(SettingsE2E, AFirstStartChoosesEnglishAndAStoredLanguageIsShownAtStart) {
  {
    KorvaneProcess k(L"");
    HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(StoredLanguage(), L"English");
    EXPECT_EQ(probe::ControlText(top, L"Button1"), L"&Browse...");
    CloseAndExpectExitZero(k, top);
  }
  const wchar_t german[] = L"German";
  StoreValue(L"cbLang", REG_SZ, german, sizeof german);
  KorvaneProcess k(L"");
  HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(probe::ControlText(top, L"Button1"), L"D&urchsuchen...");
  EXPECT_EQ(probe::ControlText(top, L"Label1"), L"Datei &f\u00FCr die Pr\u00FCfsumme w\u00E4hlen:");
  EXPECT_EQ(StoredLanguage(), L"German");
  CloseAndExpectExitZero(k, top);
}

TEST_F(SettingsE2E, StartedByHandTheWindowIsMinimisedWhenAskedButNotWithAFile) {
  const DWORD yes = 1;
  StoreValue(L"CheckBox3", REG_DWORD, &yes, sizeof yes);
  e2e::ScratchFolder dir;
  const std::wstring file = dir.Write(L"start.bin", e2e::Pattern(10));
  struct Case {
    std::wstring Arguments;
    bool Minimised;
  } cases[] = {{L"", true}, {L"\"" + file + L"\"", false}};
  for (const Case& c : cases) {
    KorvaneProcess k(c.Arguments);
    HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(probe::WaitForFileChecksumIdle(top, 60000));
    EXPECT_EQ(::IsIconic(top) != FALSE, c.Minimised) << c.Arguments.size();
    CloseAndExpectExitZero(k, top);
  }
}

}  // namespace
