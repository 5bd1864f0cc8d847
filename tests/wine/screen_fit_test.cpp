// Windows on a screen too small for them: a window larger than the work
// area stands at its top-left, title bar and all, and the Check checksums
// window, when taller than the work area, gives up rows of its list rather
// than losing the buttons below it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "ops/CheckSumsForm.h"
#include "tests/wine/ui_layer_fixture.h"
#include "win32/Dpi.h"

namespace korvane::testing {
namespace {

RECT WindowRectOf(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

RECT WorkAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

class ScreenFitTest : public UiLayerTest {};

TEST_F(ScreenFitTest, AWindowLargerThanTheWorkAreaStandsAtItsTopLeft) {
  TestForm owner(L"OwnerForm");
  TestForm form(L"LargeForm", ui::kDialogStyle);
  const RECT work = WorkAreaOf(form.Handle());
  // Larger than the work area each way, in the window's own pixels.
  form.SetClientSize(::MulDiv(Width(work) + 100, kDesignDpi, form.Dpi()),
                     ::MulDiv(Height(work) + 100, kDesignDpi, form.Dpi()));
  ASSERT_GT(Width(WindowRectOf(form.Handle())), Width(work));
  ASSERT_GT(Height(WindowRectOf(form.Handle())), Height(work));
  form.CenterOnScreen();
  RECT placed = WindowRectOf(form.Handle());
  EXPECT_EQ(placed.left, work.left);
  EXPECT_EQ(placed.top, work.top);
  // Over an owner, wherever that stands.
  for (const POINT at : {POINT{work.left, work.top}, POINT{work.right - 50, work.bottom - 50}}) {
    ::SetWindowPos(owner.Handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    form.CenterOver(owner.Handle());
    placed = WindowRectOf(form.Handle());
    EXPECT_EQ(placed.left, work.left) << at.x;
    EXPECT_EQ(placed.top, work.top) << at.y;
  }
}

TEST_F(ScreenFitTest, AWindowThatFitsIsCentredAndKeptInsideTheWorkArea) {
  TestForm owner(L"OwnerForm");
  TestForm form(L"SmallForm", ui::kDialogStyle);
  const RECT work = WorkAreaOf(form.Handle());
  const RECT size = WindowRectOf(form.Handle());
  // Over an owner in the middle: centred on it.
  ::SetWindowPos(owner.Handle(), nullptr, work.left + Width(work) / 2 - 150,
                 work.top + Height(work) / 2 - 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  form.CenterOver(owner.Handle());
  const RECT over = WindowRectOf(owner.Handle());
  RECT placed = WindowRectOf(form.Handle());
  EXPECT_LE(std::abs((placed.left + placed.right) - (over.left + over.right)), 1);
  EXPECT_LE(std::abs((placed.top + placed.bottom) - (over.top + over.bottom)), 1);
  // Over an owner mostly off the screen's bottom-right (or top-left): as
  // near its centre as keeps the whole window inside.
  ::SetWindowPos(owner.Handle(), nullptr, work.right - 40, work.bottom - 30, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  form.CenterOver(owner.Handle());
  placed = WindowRectOf(form.Handle());
  EXPECT_EQ(placed.right, work.right);
  EXPECT_EQ(placed.bottom, work.bottom);
  ::SetWindowPos(owner.Handle(), nullptr, work.left - Width(over) + 40,
                 work.top - Height(over) + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  form.CenterOver(owner.Handle());
  placed = WindowRectOf(form.Handle());
  EXPECT_EQ(placed.left, work.left);
  EXPECT_EQ(placed.top, work.top);
  EXPECT_EQ(Width(placed), Width(size));
  EXPECT_EQ(Height(placed), Height(size));
}

TEST_F(ScreenFitTest, ACheckWindowTallerThanTheWorkAreaGivesUpRowsOfItsList) {
  TFrmCheckSums form;
  const UINT start = form.Dpi();
  const RECT work = WorkAreaOf(form.Handle());
  const RECT window = WindowRectOf(form.Handle());
  RECT client{};
  ::GetClientRect(form.Handle(), &client);
  const LONG frame = Height(window) - Height(client);
  // The least DPI (in steps of 24) at which the whole window is taller than
  // the work area.
  UINT dpi = start;
  while (ScaleForDpi(form.DesignClientSize().cy, dpi) + frame <= Height(work) + 8) dpi += 24;
  const RECT listDesign = form.lvResults.DesignBounds();
  const LONG excess = ScaleForDpi(form.DesignClientSize().cy, dpi) + frame - Height(work);
  ASSERT_LT(excess, ScaleForDpi(Height(listDesign) - 64, dpi)) << "the list can give that much";

  ::SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
  ASSERT_EQ(form.Dpi(), dpi);
  form.CenterOver(nullptr);
  // The whole window inside the work area.
  const RECT placed = WindowRectOf(form.Handle());
  EXPECT_GE(placed.top, work.top);
  EXPECT_LE(placed.bottom, work.bottom);
  EXPECT_GE(Height(placed), Height(work) - 2);
  // The list gave the height; what lies below it kept its size and its
  // distance from the list's bottom, and lies inside the client area.
  RECT list = form.lvResults.BoundsRect();
  EXPECT_EQ(list.top, ScaleForDpi(listDesign.top, dpi));
  EXPECT_LT(Height(list), ScaleForDpi(Height(listDesign), dpi));
  ::GetClientRect(form.Handle(), &client);
  const LONG given = ScaleForDpi(listDesign.bottom, dpi) - list.bottom;
  EXPECT_NEAR(ScaleForDpi(form.DesignClientSize().cy, dpi) - Height(client), given, 1);
  for (const ui::Control* below : {static_cast<const ui::Control*>(&form.Gauge1),
                                   static_cast<const ui::Control*>(&form.Button7),
                                   static_cast<const ui::Control*>(&form.Button8),
                                   static_cast<const ui::Control*>(&form.Button9)}) {
    const std::string name(below->Name().begin(), below->Name().end());
    const RECT at = below->BoundsRect();
    const RECT wanted = ScaleForDpi(below->DesignBounds(), dpi);
    EXPECT_EQ(at.top, wanted.top - given) << name;
    EXPECT_EQ(Height(at), Height(wanted)) << name;
    EXPECT_LE(at.bottom, client.bottom) << name;
  }
  // Controls above the list stay where they were.
  EXPECT_EQ(form.Button5.BoundsRect().top, ScaleForDpi(form.Button5.DesignBounds().top, dpi));

  // Back on a screen where it fits: the layout as designed.
  ::SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(start, start), 0);
  list = form.lvResults.BoundsRect();
  EXPECT_EQ(Height(list), ScaleForDpi(Height(listDesign), start));
  EXPECT_EQ(form.Button9.BoundsRect().top, ScaleForDpi(form.Button9.DesignBounds().top, start));
  ::GetClientRect(form.Handle(), &client);
  EXPECT_NEAR(Height(client), ScaleForDpi(form.DesignClientSize().cy, start), 1);
}

}  // namespace
}  // namespace korvane::testing
