// Dots per inch of windows and screens, for code that lays out in 96-DPI
// pixels. The per-monitor functions of newer Windows are looked up at run
// time; where they are missing the screen's own DPI stands in, which is
// every window's DPI on a system that has no per-monitor scaling.
#pragma once

#include <windows.h>

namespace korvane {

// The DPI at which every size in the program's layouts is given.
inline constexpr UINT kDesignDpi = 96;

// `value` (in 96-DPI pixels) at `dpi`, rounded to the nearest pixel.
inline int ScaleForDpi(int value, UINT dpi) {
  return ::MulDiv(value, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// Each edge of `design` (in 96-DPI pixels) at `dpi`.
inline RECT ScaleForDpi(const RECT& design, UINT dpi) {
  return RECT{ScaleForDpi(design.left, dpi), ScaleForDpi(design.top, dpi),
              ScaleForDpi(design.right, dpi), ScaleForDpi(design.bottom, dpi)};
}

// The screen's DPI (the system DPI of this process).
UINT ScreenDpi();
// The DPI of `window`, or the screen's where Windows cannot tell.
UINT DpiForWindow(HWND window);
// The DPI of the monitor that holds `point` (screen coordinates).
UINT DpiAtPoint(POINT point);
// The DPI at which this thread draws a window or menu shown at `point`: 96
// for a thread that is not DPI aware, the system DPI for a system-aware one,
// the monitor's for a per-monitor aware one.
UINT ThreadDpiAt(POINT point);
// GetSystemMetrics for a window at `dpi`; the system's own value where
// Windows cannot give it for another DPI.
int SystemMetricForDpi(int index, UINT dpi);
// AdjustWindowRectEx for a window at `dpi`.
bool AdjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi);

}  // namespace korvane
