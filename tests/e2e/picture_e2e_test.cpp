// Pictures of Korvane's windows, taken from outside as the screenshot command
// takes them: what the program painted, where it is on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/KorvaneProcess.h"
#include "tests/e2e/ScreenPicture.h"
#include "tests/e2e/WindowProbe.h"
#include "win32/Handles.h"

namespace {

using e2e::KorvaneProcess;
using e2e::kStartTimeout;

// A machine where Korvane never ran, so that its agreement comes first.
class PictureE2E : public ::testing::Test {
 protected:
  void SetUp() override { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, e2e::kProgramKey); }
  void TearDown() override { SetUp(); }
};

using probe::PixelAt;

// The colours of `p` inside `area` (picture coordinates).
std::set<COLORREF> ColoursIn(const probe::Picture& p, const RECT& area) {
  std::set<COLORREF> colours;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) colours.insert(PixelAt(p, x, y));
  return colours;
}

// `control`'s rectangle in the coordinates of a picture of `window`.
RECT AreaIn(HWND window, HWND control) {
  RECT outer{}, inner{};
  ::GetWindowRect(window, &outer);
  ::GetWindowRect(control, &inner);
  ::OffsetRect(&inner, -outer.left, -outer.top);
  return inner;
}

TEST_F(PictureE2E, APictureOfTheAgreementHoldsWhatItPaintedAtItsPlaceOnTheScreen) {
  KorvaneProcess k(L"");
  ASSERT_TRUE(k.Started());
  HWND dialog = probe::WaitForAgreement(k.Pid(), kStartTimeout);
  ASSERT_NE(dialog, nullptr);
  // Other tests show their windows on the same screen meanwhile: the dialog
  // stays above them.
  ::SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(probe::WaitUntilPainted(dialog, 20000));

  RECT onScreen{};
  ::GetWindowRect(dialog, &onScreen);
  const probe::Picture window = probe::CaptureScreen(probe::ScreenAreaOf(dialog));
  ASSERT_EQ(window.Width, onScreen.right - onScreen.left);
  ASSERT_EQ(window.Height, onScreen.bottom - onScreen.top);

  // The agreement's text: dark letters on a light page, not a black box.
  const std::set<COLORREF> text =
      ColoursIn(window, AreaIn(dialog, probe::FindControl(dialog, L"RichEdit1")));
  EXPECT_GT(text.size(), 2u);
  EXPECT_TRUE(text.count(RGB(255, 255, 255)));
  // The title bar that Wine's desktop draws is there too.
  EXPECT_GT(ColoursIn(window, RECT{0, 0, window.Width, 8}).size(), 1u);

  // A picture of the whole screen holds the same pixels where the dialog's
  // client area is (but where the caret blinks, in the text; the title bar
  // changes colour when another test's window takes the focus).
  const RECT screen = probe::WholeScreen();
  const probe::Picture whole = probe::CaptureScreen(screen);
  ASSERT_EQ(whole.Width, screen.right - screen.left);
  RECT client{};
  ::GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ::ClientToScreen(dialog, &origin);
  ::OffsetRect(&client, origin.x - onScreen.left, origin.y - onScreen.top);
  const RECT blinking = AreaIn(dialog, probe::FindControl(dialog, L"RichEdit1"));
  int compared = 0, differing = 0;
  for (int y = client.top; y < client.bottom; y += 3) {
    for (int x = client.left; x < client.right; x += 3) {
      if (::PtInRect(&blinking, POINT{x, y})) continue;
      ++compared;
      if (PixelAt(window, x, y) !=
          PixelAt(whole, x + onScreen.left - screen.left, y + onScreen.top - screen.top)) {
        ++differing;
      }
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_EQ(differing, 0);

  // Saved as a BMP file of exactly the header and the pixels.
  e2e::ScratchFolder folder;
  const std::wstring file = folder.Path() + L"\\agreement.bmp";
  folder.Adopt(file);
  ASSERT_TRUE(probe::SaveBmp(window, file));
  const korvane::UniqueFileHandle saved(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                      nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(saved);
  std::vector<unsigned char> bytes(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) +
                                   window.Bits.size() + 1);
  DWORD got = 0;
  ASSERT_TRUE(
      ::ReadFile(saved.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr));
  ASSERT_EQ(got, bytes.size() - 1);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data() + 14);
  EXPECT_EQ(info->biWidth, window.Width);
  EXPECT_EQ(info->biHeight, window.Height);
  EXPECT_EQ(info->biBitCount, 24);
  EXPECT_TRUE(std::equal(window.Bits.begin(), window.Bits.end(), bytes.begin() + 54));

  ::PostMessageW(probe::FindControl(dialog, L"Button2"), BM_CLICK, 0, 0);
  EXPECT_EQ(k.WaitForExit(20000), 0u);
}

}  // namespace
