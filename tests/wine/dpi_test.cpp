// Every window at the DPI of its screen: each control's rectangle is its
// 96-DPI rectangle scaled, fonts, pictures and icons are those of that DPI,
// and WM_DPICHANGED sent to a real window moves it to another DPI.
//
// The whole binary runs at 96 DPI, and these tests (with the caption-fit
// test) again in prefixes whose LogPixels is 144 and 192 (KORVANE_TEST_DPI
// names the DPI such a run is for).
#include "win32/Dpi.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wine/check_test_support.h"
#include "tests/wine/dialogs_fixture.h"
#include "ui/ComboBox.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/SpinEdit.h"

namespace korvane::testing {
namespace {

// The DPI this run's prefix was made for, or 0 for the ordinary run.
UINT DpiOfThisRun() {
  const char* dpi = std::getenv("KORVANE_TEST_DPI");
  return dpi != nullptr ? static_cast<UINT>(std::atoi(dpi)) : 0;
}

std::string NameOf(const ui::Control& control) {
  const std::wstring& name = control.Name();
  return std::string(name.begin(), name.end());
}

// Within a pixel of each other, edge by edge.
void ExpectNear(const RECT& actual, const RECT& wanted, const std::string& what) {
  EXPECT_NEAR(actual.left, wanted.left, 1) << what;
  EXPECT_NEAR(actual.top, wanted.top, 1) << what;
  EXPECT_NEAR(actual.right, wanted.right, 1) << what;
  EXPECT_NEAR(actual.bottom, wanted.bottom, 1) << what;
}

// The icon's width in pixels.
int IconWidth(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !::GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

// Checks that `form` and its controls are laid out for `dpi`.
void ExpectLaidOutFor(const ui::Form& form, UINT dpi) {
  const std::string formName(form.Name().begin(), form.Name().end());
  SCOPED_TRACE(formName + " at " + std::to_string(dpi) + " DPI");
  EXPECT_EQ(form.Dpi(), dpi);
  const SIZE design = form.DesignClientSize();
  const SIZE client = form.ClientSize();
  EXPECT_NEAR(client.cx, ScaleForDpi(design.cx, dpi), 1);
  // A window taller than its screen's work area is shortened by what its
  // height giver gives up, the controls below that moving up as much; no
  // other window is shortened.
  const ui::Control* giver = form.HeightGiver();
  const int given = ScaleForDpi(design.cy, dpi) - client.cy;
  if (giver == nullptr || given <= 1) {
    EXPECT_NEAR(client.cy, ScaleForDpi(design.cy, dpi), 1);
  } else {
    RECT window{};
    ::GetWindowRect(form.Handle(), &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    // Shortened to fit its work area, or as far as its giver allows.
    const RECT kept = giver->BoundsRect();
    if (window.bottom - window.top > monitor.rcWork.bottom - monitor.rcWork.top) {
      EXPECT_NEAR(kept.bottom - kept.top, ScaleForDpi(ui::kLeastGiverHeight, dpi), 1);
    }
  }
  const auto moved = [&](const ui::Control& control, RECT wanted) {
    if (giver == nullptr || given <= 1) return wanted;
    if (&control == giver) {
      wanted.bottom -= given;
    } else if (control.DesignBounds().top >= giver->DesignBounds().bottom) {
      wanted.top -= given;
      wanted.bottom -= given;
    }
    return wanted;
  };
  int checked = 0;
  for (const ui::Control* control : form.Controls()) {
    if (control->Handle() == nullptr || control->Name().empty()) continue;  // parts of others
    const std::string name = NameOf(*control);
    const RECT wanted = moved(*control, ScaleForDpi(control->DesignBounds(), dpi));
    const RECT actual = control->BoundsRect();
    // The font, made for the DPI.
    if (dynamic_cast<const ui::TabSheet*>(control) == nullptr) {
      const LOGFONTW font = FontOf(control->Handle());
      if (font.lfHeight != 0) {
        EXPECT_EQ(font.lfHeight, -ScaleForDpi(control->Font().Height, dpi)) << name;
      }
    }
    if (dynamic_cast<const ui::TabSheet*>(control) != nullptr) {
      continue;  // placed by its tab control, below the tabs
    } else if (auto* label = dynamic_cast<const ui::Label*>(control); label && label->AutoSize()) {
      // At its place, as wide and high as its text.
      EXPECT_NEAR(actual.left, wanted.left, 1) << name;
      EXPECT_NEAR(actual.top, wanted.top, 1) << name;
      EXPECT_EQ(actual.right - actual.left, TextWidthIn(control->Handle(), control->Text()))
          << name;
    } else if (dynamic_cast<const ui::SpinEdit*>(control) != nullptr) {
      // The field and its arrows share the rectangle: the field starts it.
      EXPECT_NEAR(actual.left, wanted.left, 1) << name;
      EXPECT_NEAR(actual.top, wanted.top, 1) << name;
      EXPECT_NEAR(actual.bottom, wanted.bottom, 1) << name;
      EXPECT_LT(actual.right, wanted.right) << name;
    } else if (dynamic_cast<const ui::ComboBox*>(control) != nullptr) {
      // The closed box is as high as its font makes it.
      EXPECT_NEAR(actual.left, wanted.left, 1) << name;
      EXPECT_NEAR(actual.top, wanted.top, 1) << name;
      EXPECT_NEAR(actual.right, wanted.right, 1) << name;
    } else {
      ExpectNear(actual, wanted, name);
    }
    if (auto* image = dynamic_cast<const ui::Image*>(control)) {
      const SIZE picture = image->PictureSize();
      if (ui::Image::PictureScaleFor(dpi) * kDesignDpi == dpi * 100) {
        // The picture drawn for the DPI fills the control: not a smaller one.
        EXPECT_NEAR(picture.cx, wanted.right - wanted.left, 1) << name;
        EXPECT_NEAR(picture.cy, wanted.bottom - wanted.top, 1) << name;
      } else {
        // Between the drawn sizes: the nearest one, which fits.
        EXPECT_LE(picture.cx, wanted.right - wanted.left + 1) << name;
        EXPECT_GE(picture.cx * 100, (wanted.right - wanted.left) * 75) << name;
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, 3);
  auto icon = [&](WPARAM which) {
    return reinterpret_cast<HICON>(::SendMessageW(form.Handle(), WM_GETICON, which, 0));
  };
  if (HICON small = icon(ICON_SMALL)) {
    EXPECT_EQ(IconWidth(small), SystemMetricForDpi(SM_CXSMICON, dpi));
    EXPECT_EQ(IconWidth(icon(ICON_BIG)), SystemMetricForDpi(SM_CXICON, dpi));
  }
}

// Every window of the program's table.
class DpiTest : public DialogsTest {
 protected:
  void CreateWindows() {
    CreateEveryWindow();
    EXPECT_EQ(Forms().size(), ProgramWindows().size());
  }
  std::vector<ui::Form*> Forms() const { return EveryWindow(); }
};

TEST_F(DpiTest, EveryWindowIsLaidOutForTheDpiOfItsScreen) {
  CreateWindows();
  const UINT screen = ScreenDpi();
  if (DpiOfThisRun() != 0) {
    EXPECT_EQ(screen, DpiOfThisRun());
  }
  for (ui::Form* form : Forms()) ExpectLaidOutFor(*form, screen);
  // The main window's icon is the program's, at the sizes of the screen.
  EXPECT_NE(::SendMessageW(main->Handle(), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(DpiTest, AtNinetySixDpiNothingMoves) {
  if (ScreenDpi() != kDesignDpi) GTEST_SKIP() << "a run at another DPI";
  CreateWindows();
  for (ui::Form* form : Forms()) {
    for (const ui::Control* control : form->Controls()) {
      if (control->Name().empty() || dynamic_cast<const ui::TabSheet*>(control) != nullptr ||
          dynamic_cast<const ui::SpinEdit*>(control) != nullptr ||
          dynamic_cast<const ui::ComboBox*>(control) != nullptr) {
        continue;
      }
      const RECT actual = control->BoundsRect();
      const RECT design = control->DesignBounds();
      EXPECT_EQ(actual.left, design.left) << NameOf(*control);
      EXPECT_EQ(actual.top, design.top) << NameOf(*control);
    }
  }
  const RECT logo = main->Image1.BoundsRect();
  EXPECT_TRUE(SameRectAs(logo, RECT{16, 18, 170, 49}));
  EXPECT_EQ(main->Image1.PictureSize().cx, 154);
  EXPECT_EQ(main->ClientSize().cx, 756);
  EXPECT_EQ(main->ClientSize().cy, 488);
}

TEST_F(DpiTest, WmDpiChangedResizesAndReLaysTheWindow) {
  CreateWindows();
  const UINT start = main->Dpi();
  for (ui::Form* form : Forms()) {
    for (const UINT dpi : {144u, 192u, 120u, start}) {
      // The rectangle Windows suggests: the same top-left corner, the
      // window's size at the new DPI.
      RECT window{};
      ::GetWindowRect(form->Handle(), &window);
      RECT suggested{0, 0, ScaleForDpi(form->DesignClientSize().cx, dpi),
                     ScaleForDpi(form->DesignClientSize().cy, dpi)};
      const auto style = static_cast<DWORD>(::GetWindowLongPtrW(form->Handle(), GWL_STYLE));
      const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE));
      AdjustWindowRectForDpi(suggested, style, ::GetMenu(form->Handle()) != nullptr, exStyle, dpi);
      ::OffsetRect(&suggested, window.left + 7 - suggested.left, window.top + 5 - suggested.top);
      ::SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
      RECT now{};
      ::GetWindowRect(form->Handle(), &now);
      EXPECT_EQ(now.left, suggested.left);
      EXPECT_EQ(now.top, suggested.top);
      EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
      ExpectLaidOutFor(*form, dpi);
    }
  }
  // The tabs' pages still fill the tab control below its tabs.
  RECT page = main->TabSheet1.BoundsRect();
  RECT tabs{};
  ::GetClientRect(main->PageControl1.Handle(), &tabs);
  TabCtrl_AdjustRect(main->PageControl1.Handle(), FALSE, &tabs);
  EXPECT_TRUE(SameRectAs(page, tabs));
}

TEST_F(DpiTest, ADialogShownOnAScreenOfAnotherDpiIsLaidOutAgainForIt) {
  CreateWindows();
  const UINT screen = main->Dpi();
  // Laid out for another screen while hidden.
  ::SendMessageW(about->Handle(), WM_DPICHANGED, MAKEWPARAM(2 * screen, 2 * screen), 0);
  ASSERT_EQ(about->Dpi(), 2 * screen);
  UINT shownAt = 0;
  const ModalLook look = ShowFromMenu(*about, main->About1, [&] {
    shownAt = about->Dpi();
    ::PostMessageW(about->Handle(), WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(look.Shown);
  EXPECT_EQ(shownAt, screen);
  EXPECT_TRUE(look.CentredOverMain);
  ExpectLaidOutFor(*about, screen);
}

TEST(PictureScale, IsTheDrawnSizeNearestTheDpi) {
  const struct {
    UINT Dpi;
    int Scale;
  } rows[] = {{96, 100},  {120, 100}, {121, 150}, {144, 150},
              {168, 150}, {169, 200}, {192, 200}, {288, 200}};
  for (const auto& row : rows) EXPECT_EQ(ui::Image::PictureScaleFor(row.Dpi), row.Scale) << row.Dpi;
}

}  // namespace
}  // namespace korvane::testing
