// The light palette (apps set to light, no high contrast) looks as the
// program looked before it followed the user's palette: the same colours at
// the same points of each window. The colours were measured on the program
// as it was, under Wine's own visual style; sample points, not whole
// pictures, since fonts differ from machine to machine.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/wine/theme_test_support.h"

namespace korvane::testing {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class ThemeLightTest : public ThemeTest {};

TEST_F(ThemeLightTest, EveryWindowKeepsTheColoursItHadBeforeAtItsSamplePoints) {
  SetAppsUseLightTheme(true);
  CreateEvery();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  {
    SCOPED_TRACE("main window");
    main->Show();
    const Shot shot(*main, "main-light");
    ASSERT_TRUE(shot.Taken());
    EXPECT_EQ(Hex(shot.BackgroundOf(main->Handle())), Hex(face));
    // The white header strip, the page of the tab control, the gauge's grey
    // frame and white trough, the fields.
    EXPECT_EQ(Hex(shot.BackgroundOf(main->Panel1.Handle())), Hex(kWhite));
    EXPECT_EQ(Hex(shot.BackgroundOf(main->TabSheet1.Handle())), Hex(window));
    const ui::Gauge& bar = main->FileChecksum.Bar;
    EXPECT_EQ(Hex(shot.At(bar, 0, 0)), Hex(RGB(160, 160, 160)));
    EXPECT_EQ(Hex(shot.At(bar, 2, 3)), Hex(kWhite));
    // Measured on the program before: the digest field in the window colour,
    // the read-only file field in the dialog colour, the push button's face
    // and the tabs behind the chosen one as Wine's visual style draws them.
    const ui::Edit& digest = main->FileChecksum.edGenerateMD5FileChecksum;
    RECT r{};
    ::GetClientRect(digest.Handle(), &r);
    EXPECT_EQ(Hex(shot.At(digest, r.right - 3, r.bottom / 2)), Hex(window));
    EXPECT_EQ(Hex(shot.At(main->FileChecksum.Edit1, 3, 3)), Hex(face));
    ::GetClientRect(main->FileChecksum.Button1.Handle(), &r);
    EXPECT_EQ(Hex(shot.At(main->FileChecksum.Button1, 3, 3)), Hex(kWhite));
    EXPECT_EQ(Hex(shot.At(main->FileChecksum.Button1, r.right / 2, r.bottom - 3)), Hex(kWhite));
    RECT tab{};
    TabCtrl_GetItemRect(main->PageControl1.Handle(), 1, &tab);
    EXPECT_EQ(Hex(shot.At(main->PageControl1, tab.left + 3, tab.top + 4)), Hex(face));
    // The check boxes' text in the system's window text colour.
    EXPECT_TRUE(shot.ColoursIn(main->FileChecksum.cbMD5).count(::GetSysColor(COLOR_WINDOWTEXT)));
  }
  {
    SCOPED_TRACE("about box");
    about->Show();
    const Shot shot(*about, "about-light");
    EXPECT_EQ(Hex(shot.BackgroundOf(about->Handle())), Hex(face));
    EXPECT_EQ(Hex(shot.BackgroundOf(about->Panel1.Handle())), Hex(kWhite));
    // The links in navy.
    EXPECT_TRUE(shot.ColoursIn(about->Label3).count(RGB(0, 0, 128)));
    EXPECT_TRUE(shot.ColoursIn(about->Label4).count(RGB(0, 0, 128)));
  }
  for (auto [name, form] : Forms()) {
    if (form == eula.get()) continue;  // its picture comes with its text below
    SCOPED_TRACE(name);
    form->Show();
    const Shot shot(*form, (name + "-light").c_str());
    EXPECT_EQ(Hex(shot.BackgroundOf(form->Handle())), Hex(face));
    form->Hide();
  }
  ExpectLightTextAndList("agreement-light");
}

}  // namespace
}  // namespace korvane::testing
