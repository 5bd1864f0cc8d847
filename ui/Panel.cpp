#include "ui/Panel.h"

#include <algorithm>

#include "ui/Palette.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

Panel::Panel(Container& parent, std::wstring name, const RECT& bounds)
    : Control(parent, std::move(name)), Container(Role::Face, parent.ChildFont()) {
  CreateChild(L"Korvane.Panel", true, WS_EX_CONTROLPARENT, WS_CLIPCHILDREN, bounds);
}

Panel::~Panel() { DestroyHandle(); }

LRESULT Panel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleContainerMessage(message, wParam, lParam, result)) return result;
  return Control::HandleMessage(message, wParam, lParam);
}

Bevel::Bevel(Container& parent, std::wstring name, const RECT& bounds)
    : PaintedControl(parent, std::move(name)) {
  CreateChild(L"Korvane.Bevel", true, 0, 0, bounds);
}

void Bevel::Paint(HDC dc) {
  RECT client{};
  ::GetClientRect(Handle(), &client);
  ::FillRect(dc, &client, Parent().BackgroundBrush());
  // Each line one pixel thick at 96 DPI, in proportion at any other.
  const LONG thickness = std::max<LONG>(1, client.bottom / 2);
  RECT line{client.left, client.top, client.right, client.top + thickness};
  ::FillRect(dc, &line, Palette::Brush(Role::Shadow));
  ::OffsetRect(&line, 0, thickness);
  ::FillRect(dc, &line, Palette::Brush(Role::Highlight));
}

}  // namespace korvane::ui
