#include "ui/PaintedControl.h"

#include "win32/GdiHandles.h"

namespace korvane::ui {

LRESULT PaintedControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PaintDC paint(Handle());
      Paint(paint.get());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // Paint covers every pixel
    default:
      return Control::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace korvane::ui
