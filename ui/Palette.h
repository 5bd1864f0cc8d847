// The one place that knows the colours the program draws with now: light
// (the dialog colours of the system and the program's own few), dark (when
// Windows is set to dark apps) or high contrast (the system's colours and
// nothing else). Every control asks it for the colour of a role; a form
// that hears that the user's choice changed has it read again and repaints
// every window in the new palette.
#pragma once

#include <windows.h>

#include "ui/Colors.h"
#include "ui/Seam.h"

namespace korvane::ui {

class Palette {
 public:
  Palette() = delete;

  static Theme Current();
  // True in the dark palette, where the program colours the controls that
  // the system would draw light; in the other two the system draws them.
  static bool DrawsOwnControls() { return Current() == Theme::Dark; }

  static COLORREF Color(Role role);
  // A brush of the role's colour, owned by the palette (alive until the
  // process ends; one per colour).
  static HBRUSH Brush(Role role);

  // Reads the user's choice again; true when the palette changed.
  static bool Refresh();

  // Whether `message` (with its parameters) says the user's choice of
  // colours or theme may have changed: WM_SETTINGCHANGE for
  // "ImmersiveColorSet" or a high-contrast change, WM_SYSCOLORCHANGE,
  // WM_THEMECHANGED.
  static bool IsPaletteMessage(UINT message, WPARAM wParam, LPARAM lParam);
};

// Whether a high-contrast theme is on; empty asks the system
// (SPI_GETHIGHCONTRAST). Tests put their own answer here where the system
// cannot switch it on.
Seam<bool()>& HighContrastQuery();

// The Win32 colour of a plain value, and back.
constexpr COLORREF ToColorRef(Rgb color) { return RGB(color.R, color.G, color.B); }
constexpr Rgb ToRgb(COLORREF color) {
  return Rgb{GetRValue(color), GetGValue(color), GetBValue(color)};
}

}  // namespace korvane::ui
