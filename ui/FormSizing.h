// The size of a form at its DPI and its place on the screen. The client
// area is given in 96-DPI pixels and taken at the window's DPI, whatever the
// frame and a wrapping menu bar take. A window is kept inside the work area
// of its screen, top-left first where it does not fit; where it is taller
// than the work area, the one control flagged to give height (a list) gives
// what it can, and the controls below it move up with the window's bottom.
#pragma once

#include <windows.h>

#include <vector>

namespace korvane::ui {

// The least height, in 96-DPI pixels, that a height giver keeps: a few rows.
inline constexpr int kLeastGiverHeight = 64;

class Control;
class Window;

class FormSizing {
 public:
  // The sizes of `form`, whose controls are `controls`.
  FormSizing(const Window& form, const std::vector<Control*>& controls) noexcept
      : form_(form), controls_(controls) {}
  FormSizing(const FormSizing&) = delete;
  FormSizing& operator=(const FormSizing&) = delete;

  // The client area in 96-DPI pixels; {0, 0} for none set (the window's
  // size is then left alone).
  void SetClientSize(SIZE size) noexcept { clientSize_ = size; }
  SIZE DesignClientSize() const noexcept { return clientSize_; }
  // The control that gives height where the window is taller than the work
  // area (null for none); a control of the form whose siblings below it move
  // up by what it gives.
  void SetHeightGiver(Control* control) noexcept { giver_ = control; }
  Control* HeightGiver() const noexcept { return giver_; }

  // The whole window's size at `dpi` for the client area it is given.
  SIZE WindowSizeFor(UINT dpi) const;
  // Sizes the window (and lays out the giver and what lies below it) for
  // `dpi`, the window's DPI.
  void Apply(UINT dpi);
  // WM_GETMINMAXINFO: the window may keep the size its layout needs even
  // where that is larger than the screen (a small screen at a high DPI).
  void AllowLayoutSize(MINMAXINFO& limits, UINT dpi) const;

  // Centres the window on the work area of its screen, or over `owner`
  // (where it is shown and not minimised), and keeps it inside the work area
  // of the screen it lands on.
  void CenterOnScreen();
  void CenterOver(HWND owner);
  // Moves the window's top-left corner to `left`, `top`, or as near as
  // keeps it inside the work area of that screen (top-left first).
  void MoveInside(LONG left, LONG top);

 private:
  // Places the giver `given` pixels shorter than its layout at `dpi`, and
  // what lies below it `given` pixels higher.
  void PlaceGiver(int given, UINT dpi);

  const Window& form_;
  const std::vector<Control*>& controls_;
  SIZE clientSize_{0, 0};
  Control* giver_ = nullptr;
};

}  // namespace korvane::ui
