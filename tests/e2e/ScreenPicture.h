// Pictures of what Korvane painted, copied from Wine's screen device context.
// Under Xvfb a capture of the X display shows every top-level window shown
// after the first one (each dialog) as a black box; the screen's device
// context holds what the program painted.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace probe {

// A picture of 24 bits a pixel, its rows bottom-up and padded to four bytes
// (the layout of a BMP file's pixels).
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Bits;
};

// The colour of pixel (x, y) of `picture`, counted from its top left corner.
COLORREF PixelAt(const Picture& picture, int x, int y);

// The rectangle of the whole screen (every monitor), in screen coordinates.
RECT WholeScreen();

// The rectangle `window` covers on the screen, its frame and title bar
// included, cut to the screen.
RECT ScreenAreaOf(HWND window);

// What the screen shows in `area` (screen coordinates); empty when the area
// is empty or the copy fails.
Picture CaptureScreen(const RECT& area);

// Waits up to `timeoutMs` until `window` and its child windows have nothing
// left to paint and its thread answers messages; false on timeout.
bool WaitUntilPainted(HWND window, DWORD timeoutMs);

// Waits up to `timeoutMs` until every visible top-level window is painted
// as WaitUntilPainted says; false on timeout.
bool WaitUntilScreenPainted(DWORD timeoutMs);

// Writes `picture` as a BMP file at `path`; false when it cannot.
bool SaveBmp(const Picture& picture, const std::wstring& path);

}  // namespace probe
