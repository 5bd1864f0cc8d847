#include "ui/Gauge.h"

#include <algorithm>
#include <string>

#include "ui/Form.h"
#include "ui/Palette.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

Gauge::Gauge(Container& parent, std::wstring name, const RECT& bounds)
    : PaintedControl(parent, std::move(name)) {
  CreateChild(L"Korvane.Gauge", true, 0, 0, bounds);
}

void Gauge::SetProgress(int progress) {
  progress_ = std::clamp(progress, 0, 100);
  if (Handle() == nullptr) return;
  ::InvalidateRect(Handle(), nullptr, FALSE);
  ::UpdateWindow(Handle());
}

void Gauge::Paint(HDC target) {
  RECT client{};
  ::GetClientRect(Handle(), &client);
  const int width = client.right;
  const int height = client.bottom;
  if (width <= 0 || height <= 0) return;

  // Drawn off screen in one piece, so the bar does not flicker at speed.
  MemoryDC dc(target);
  UniqueBitmap canvas(::CreateCompatibleBitmap(target, width, height));
  if (!dc.get() || !canvas) return;
  SelectObjectGuard selectCanvas(dc.get(), canvas.get());

  ::FillRect(dc.get(), &client, Palette::Brush(Role::GaugeFrame));
  RECT inside{1, 1, width - 1, height - 1};
  ::FillRect(dc.get(), &inside, Palette::Brush(Role::GaugeTrough));
  RECT filled = inside;
  filled.right = inside.left + (inside.right - inside.left) * progress_ / 100;
  ::FillRect(dc.get(), &filled, Palette::Brush(Role::GaugeBar));

  // The percentage in one colour over the trough, another over the bar.
  const std::wstring text = std::to_wstring(progress_) + L"%";
  SelectObjectGuard selectFont(dc.get(), OwnerForm().Fonts().Get(Font()));
  ::SetBkMode(dc.get(), TRANSPARENT);
  constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  const int saved = ::SaveDC(dc.get());
  ::IntersectClipRect(dc.get(), filled.right, inside.top, inside.right, inside.bottom);
  ::SetTextColor(dc.get(), Palette::Color(Role::GaugeText));
  ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &inside, kFormat);
  ::RestoreDC(dc.get(), saved);
  const int saved2 = ::SaveDC(dc.get());
  ::IntersectClipRect(dc.get(), filled.left, filled.top, filled.right, filled.bottom);
  ::SetTextColor(dc.get(), Palette::Color(Role::GaugeBarText));
  ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &inside, kFormat);
  ::RestoreDC(dc.get(), saved2);

  ::BitBlt(target, 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
}

}  // namespace korvane::ui
