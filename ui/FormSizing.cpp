#include "ui/FormSizing.h"

#include <algorithm>

#include "ui/Control.h"
#include "win32/Dpi.h"

namespace korvane::ui {

namespace {

// The screen nearest to `rect` (screen coordinates): its whole rectangle and
// its work area (without the task bar).
MONITORINFO ScreenOf(const RECT& rect) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) {
    info.rcMonitor = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    info.rcWork = info.rcMonitor;
  }
  return info;
}

RECT WindowRect(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

SIZE FormSizing::WindowSizeFor(UINT dpi) const {
  RECT r{0, 0, ScaleForDpi(clientSize_.cx, dpi), ScaleForDpi(clientSize_.cy, dpi)};
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(form_.Handle(), GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(form_.Handle(), GWL_EXSTYLE));
  AdjustWindowRectForDpi(r, style, ::GetMenu(form_.Handle()) != nullptr, exStyle, dpi);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void FormSizing::Apply(UINT dpi) {
  HWND window = form_.Handle();
  if (window == nullptr || clientSize_.cx <= 0) return;
  SIZE size = WindowSizeFor(dpi);
  auto resize = [&] {
    ::SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  resize();
  // A menu bar that wraps takes more room than AdjustWindowRectEx allows
  // for, and a frame drawn at another DPI than the window's (as where the
  // system draws frames at its own DPI) takes more or less: the client area
  // is measured and the window corrected by the difference.
  RECT client{};
  ::GetClientRect(window, &client);
  const int wider = ScaleForDpi(clientSize_.cx, dpi) - (client.right - client.left);
  const int higher = ScaleForDpi(clientSize_.cy, dpi) - (client.bottom - client.top);
  if (wider != 0 || higher != 0) {
    size.cx += wider;
    size.cy += higher;
    resize();
  }
  if (giver_ == nullptr || giver_->Handle() == nullptr) return;
  // What the window is too tall for its screen's work area, the giver gives
  // as far as it can.
  const LONG excess = size.cy - Height(ScreenOf(WindowRect(window)).rcWork);
  const RECT design = giver_->DesignBounds();
  const int least = std::min<int>(kLeastGiverHeight, design.bottom - design.top);
  const int spare = ScaleForDpi(design.bottom - design.top, dpi) - ScaleForDpi(least, dpi);
  const int given = std::clamp<int>(excess, 0, std::max(spare, 0));
  PlaceGiver(given, dpi);
  if (given > 0) {
    size.cy -= given;
    resize();
  }
}

void FormSizing::PlaceGiver(int given, UINT dpi) {
  const RECT design = giver_->DesignBounds();
  RECT bounds = ScaleForDpi(design, dpi);
  bounds.bottom -= given;
  giver_->SetBounds(bounds);
  // Its siblings below it keep their own sizes (a label sized to its text,
  // a closed drop-down list) and move up.
  for (Control* control : controls_) {
    if (control == giver_ || &control->Parent() != &giver_->Parent() ||
        control->Handle() == nullptr || control->DesignBounds().top < design.bottom) {
      continue;
    }
    RECT placed = control->BoundsRect();
    ::OffsetRect(&placed, 0, ScaleForDpi(control->DesignBounds().top, dpi) - given - placed.top);
    control->SetBounds(placed);
  }
}

void FormSizing::AllowLayoutSize(MINMAXINFO& limits, UINT dpi) const {
  if (clientSize_.cx <= 0) return;
  const SIZE wanted = WindowSizeFor(dpi);
  limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, 2 * wanted.cx);
  limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, 2 * wanted.cy);
}

void FormSizing::CenterOnScreen() {
  const RECT window = WindowRect(form_.Handle());
  const RECT screen = ScreenOf(window).rcMonitor;
  MoveInside(screen.left + (Width(screen) - Width(window)) / 2,
             screen.top + (Height(screen) - Height(window)) / 2);
}

void FormSizing::CenterOver(HWND owner) {
  if (owner == nullptr || ::IsIconic(owner)) {
    CenterOnScreen();
    return;
  }
  const RECT window = WindowRect(form_.Handle());
  const RECT over = WindowRect(owner);
  MoveInside(over.left + (Width(over) - Width(window)) / 2,
             over.top + (Height(over) - Height(window)) / 2);
}

void FormSizing::MoveInside(LONG left, LONG top) {
  const RECT window = WindowRect(form_.Handle());
  const RECT there{left, top, left + Width(window), top + Height(window)};
  const RECT work = ScreenOf(there).rcWork;
  // The far edges give way first: the title bar and the top-left corner
  // stay on the screen where the window is larger than it.
  left = std::max(std::min(left, work.right - Width(window)), work.left);
  top = std::max(std::min(top, work.bottom - Height(window)), work.top);
  ::SetWindowPos(form_.Handle(), nullptr, left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace korvane::ui
