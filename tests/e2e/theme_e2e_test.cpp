// The real Korvane.exe where Windows is set to dark apps: it starts dark and
// follows the setting while it runs. It changes the user's setting, so it
// runs in a prefix of its own with a screen of its own (ThemeE2ERun), never
// beside the other tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/ScreenPicture.h"
#include "tests/e2e/WindowProbe.h"

namespace {

using e2e::KorvaneProcess;
using e2e::kStartTimeout;

constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

bool SetAppsUseLightTheme(DWORD light) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const bool set =
      ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&light), sizeof light) == ERROR_SUCCESS;
  ::RegCloseKey(key);
  return set;
}

// Tells every window that the colour setting changed, as Windows does.
void AnnounceColourSetting() {
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), SMTO_ABORTIFHUNG, 5000,
                        &ignored);
}

// The colour most of `control`'s pixels have on the screen now.
COLORREF MostOf(HWND control) {
  const probe::Picture p = probe::CaptureScreen(probe::ScreenAreaOf(control));
  std::map<COLORREF, int> counts;
  for (int y = 0; y < p.Height; ++y) {
    for (int x = 0; x < p.Width; ++x) ++counts[probe::PixelAt(p, x, y)];
  }
  COLORREF most = CLR_INVALID;
  int seen = 0;
  for (const auto& [colour, count] : counts) {
    if (count > seen) most = colour, seen = count;
  }
  return most;
}

// Rec. 709 luma of a colour, 0 to 255.
double Luma(COLORREF c) {
  return 0.2126 * GetRValue(c) + 0.7152 * GetGValue(c) + 0.0722 * GetBValue(c);
}

// Waits until `control` is mostly dark (or light), reading the screen again
// every 50 ms; the colour seen last.
COLORREF WaitForShade(HWND control, bool dark, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    const COLORREF most = MostOf(control);
    if (most != CLR_INVALID && (dark ? Luma(most) < 80 : Luma(most) > 200)) return most;
    if (::GetTickCount() - start > timeoutMs) return most;
    ::Sleep(50);
  }
}

using ThemeE2E = e2e::FirstStart;

TEST_F(ThemeE2E, TheProgramStartsDarkAndFollowsTheSettingWhileItRuns) {
  ASSERT_NE(std::getenv("KORVANE_THEME_PREFIX"), nullptr)
      << "runs only in a prefix of its own (ThemeE2ERun)";
  ASSERT_TRUE(SetAppsUseLightTheme(0));
  KorvaneProcess k(L"");
  ASSERT_TRUE(k.Started());
  const HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
  ASSERT_NE(top, nullptr);
  const HWND header = probe::FindControl(top, L"Panel1");
  const HWND page = probe::FindControl(top, L"TabSheet1");
  ASSERT_TRUE(header != nullptr && page != nullptr);
  ASSERT_TRUE(probe::WaitUntilPainted(top, 20000));
  // The white header strip and the tab page are dark from the start.
  EXPECT_LT(Luma(WaitForShade(header, true, 10000)), 80);
  EXPECT_LT(Luma(WaitForShade(page, true, 10000)), 80);

  // Apps set to light while it runs: the same places turn light, the header
  // white as it has always been.
  ASSERT_TRUE(SetAppsUseLightTheme(1));
  AnnounceColourSetting();
  EXPECT_EQ(WaitForShade(header, false, 20000), RGB(255, 255, 255));
  EXPECT_GT(Luma(WaitForShade(page, false, 20000)), 200);

  // And dark again.
  ASSERT_TRUE(SetAppsUseLightTheme(0));
  AnnounceColourSetting();
  EXPECT_LT(Luma(WaitForShade(header, true, 20000)), 80);

  ::PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_EQ(k.WaitForExit(20000), 0u);
}

}  // namespace
