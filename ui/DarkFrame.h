// The parts of the dark palette that the system draws: the title bar (a
// documented attribute of the desktop window manager) and, where the
// system's visual style has them, the dark forms of its scroll bars, lists
// and edit fields (its "DarkMode_Explorer" theme classes).
#pragma once

#include <windows.h>

namespace korvane::ui {

// Asks the window manager to draw `window`'s title bar and frame dark (or
// light again). The attribute is 20 from Windows 10 20H1 (build 19041) and
// on Windows 11, 19 on the builds of Windows 10 before it; dwmapi.dll is
// loaded at run time. False where neither is known (older Windows, or a
// system without the window manager).
bool SetDarkTitleBar(HWND window, bool dark);

// True when the system's visual style has the dark theme classes of
// Explorer (Windows 10 1809 and later).
bool SystemHasDarkControls();

// Gives `control` the dark theme class `darkClass` of the visual style (or
// its ordinary theme again), where the style has dark classes; `applied`
// remembers whether the control wears one, so that a control never made
// dark is never touched. False where the style has none: the caller draws
// the control itself.
bool SetDarkControlTheme(HWND control, const wchar_t* darkClass, bool dark, bool& applied);

}  // namespace korvane::ui
