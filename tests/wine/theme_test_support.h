// Pictures of the real windows, taken through the screen's device context as
// a user sees them, for the tests of the palettes; and the user's choice of
// light or dark apps, set in the registry as Windows keeps it.
//
// The choice belongs to the user, so these tests (suites named Theme*) run
// in a copy of the run's prefix of their own (ThemeRun.Palettes), where
// KORVANE_THEME_PREFIX is set.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "app/uFrmEULA.h"
#include "ops/CheckSumsForm.h"
#include "tests/e2e/ScreenPicture.h"
#include "tests/wine/dialogs_fixture.h"

namespace korvane::testing {

constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Sets AppsUseLightTheme as the Settings app does (1 light, 0 dark).
inline void SetAppsUseLightTheme(bool light) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD value = light ? 1 : 0;
  ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
  ::RegCloseKey(key);
}

// Tells every window, as the system does when the user picks another mode.
inline void BroadcastColorSetChange() {
  DWORD_PTR answer = 0;
  ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), SMTO_ABORTIFHUNG, 5000,
                        &answer);
}

inline std::string Hex(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// A picture of a shown window, frame included, as the screen holds it.
class Shot {
 public:
  // With KORVANE_THEME_PICTURES naming a folder, the picture is kept there
  // as NAME.bmp too (the pictures of the windows in the documentation).
  explicit Shot(const ui::Form& form, const char* name = nullptr) : window_(form.Handle()) {
    ::SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::RedrawWindow(window_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // What the window painted reaches the screen once Wine flushes the
    // window's surface, while the thread waits for messages: the picture is
    // taken again until the screen shows the form's own background where no
    // control covers it (or ten seconds have passed; the checks then fail).
    const POINT free = FreePoint(window_);
    const COLORREF wanted = form.BackgroundColor();
    const DWORD start = ::GetTickCount();
    for (;;) {
      ui::Application::ProcessMessages();
      ::GdiFlush();
      area_ = probe::ScreenAreaOf(window_);
      picture_ = probe::CaptureScreen(area_);
      if (free.x < 0 || At(window_, free.x, free.y) == wanted) break;
      if (::GetTickCount() - start > 10000) break;
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    const char* folder = std::getenv("KORVANE_THEME_PICTURES");
    if (folder != nullptr && name != nullptr) {
      const std::string path = std::string(folder) + "\\" + name + ".bmp";
      probe::SaveBmp(picture_, std::wstring(path.begin(), path.end()));
    }
    ::SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  bool Taken() const { return picture_.Width > 0 && picture_.Height > 0; }
  const probe::Picture& Picture() const { return picture_; }

  // The pixel at (x, y) of `window`'s client area.
  COLORREF At(HWND window, int x, int y) const {
    POINT p{x, y};
    ::ClientToScreen(window, &p);
    return AtScreen(p.x, p.y);
  }
  COLORREF At(const ui::Control& control, int x, int y) const { return At(control.Handle(), x, y); }

  // The colours in `window`'s client area (inset by `inset` pixels).
  std::set<COLORREF> ColoursIn(HWND window, int inset = 0) const {
    RECT client{};
    ::GetClientRect(window, &client);
    std::set<COLORREF> colours;
    for (int y = client.top + inset; y < client.bottom - inset; ++y) {
      for (int x = client.left + inset; x < client.right - inset; ++x)
        colours.insert(At(window, x, y));
    }
    return colours;
  }
  std::set<COLORREF> ColoursIn(const ui::Control& control, int inset = 0) const {
    return ColoursIn(control.Handle(), inset);
  }

  // A point of `container`'s client area that no visible child covers, a
  // few pixels from any edge; (-1, -1) when there is none.
  static POINT FreePoint(HWND container) {
    RECT client{};
    ::GetClientRect(container, &client);
    for (int y = client.top + 4; y < client.bottom - 4; y += 3) {
      for (int x = client.left + 4; x < client.right - 4; x += 3) {
        bool free = true;
        for (int dy = -3; dy <= 3 && free; dy += 3) {
          for (int dx = -3; dx <= 3 && free; dx += 3) {
            free = ::ChildWindowFromPointEx(container, POINT{x + dx, y + dy}, CWP_SKIPINVISIBLE) ==
                   container;
          }
        }
        if (free) return POINT{x, y};
      }
    }
    return POINT{-1, -1};
  }
  // The colour of `container`'s own background where no child covers it.
  COLORREF BackgroundOf(HWND container) const {
    const POINT p = FreePoint(container);
    EXPECT_GE(p.x, 0) << "no free point";
    return p.x < 0 ? CLR_INVALID : At(container, p.x, p.y);
  }

  // The pixel at screen coordinates (x, y).
  COLORREF AtScreen(int x, int y) const {
    const int px = x - area_.left;
    const int py = y - area_.top;
    if (px < 0 || py < 0 || px >= picture_.Width || py >= picture_.Height) return CLR_INVALID;
    const size_t row = (static_cast<size_t>(picture_.Width) * 3 + 3) & ~size_t{3};
    const unsigned char* at = picture_.Bits.data() +
                              row * static_cast<size_t>(picture_.Height - 1 - py) +
                              static_cast<size_t>(px) * 3;
    return RGB(at[2], at[1], at[0]);
  }

 private:
  HWND window_;
  RECT area_{};
  probe::Picture picture_;
};

// Every window of the program, made as at start-up, with the agreement and
// the Check checksums window beside the four of DialogsTest.
class ThemeTest : public DialogsTest {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("KORVANE_THEME_PREFIX"), nullptr)
        << "these tests change the user's palette: they run in a prefix of their own "
           "(ThemeRun.Palettes)";
    DialogsTest::SetUp();
  }
  void TearDown() override {
    checkSums.reset();
    eula.reset();
    DialogsTest::TearDown();
  }

  void CreateEvery() {
    CreateAll();
    eula = std::make_unique<TFrmEULA>(settings_, GetAppFolder());
    checkSums = std::make_unique<TFrmCheckSums>();
    // The agreement's text, read as the agreement reads it when it shows.
    eula->RichEdit1.LoadFromFile(GetAppFolder() + L"Eula.rtf");
  }

  // Every form, with its name.
  std::vector<std::pair<std::string, ui::Form*>> Forms() {
    return {{"main", main.get()},      {"filters", filters.get()},
            {"about", about.get()},    {"settings", settings.get()},
            {"agreement", eula.get()}, {"checksums", checkSums.get()}};
  }

  // The agreement's text and the Check checksums list in the system's
  // window colours, as they always were in the light palette.
  void ExpectLightTextAndList(const char* agreementPicture) {
    SCOPED_TRACE("agreement and check checksums");
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    eula->Show();
    const Shot text(*eula, agreementPicture);
    RECT page{};
    ::GetClientRect(eula->RichEdit1.Handle(), &page);
    EXPECT_EQ(Hex(text.At(eula->RichEdit1, page.right - 3, 3)), Hex(window));
    EXPECT_TRUE(text.ColoursIn(eula->RichEdit1).count(RGB(0, 0, 0)));
    eula->Hide();
    checkSums->Show();
    const Shot list(*checkSums);
    RECT r{};
    ::GetClientRect(checkSums->lvResults.Handle(), &r);
    EXPECT_EQ(Hex(list.At(checkSums->lvResults, r.right / 2, r.bottom - 3)), Hex(window));
    checkSums->Hide();
  }

  std::unique_ptr<TFrmEULA> eula;
  std::unique_ptr<TFrmCheckSums> checkSums;
};

}  // namespace korvane::testing
