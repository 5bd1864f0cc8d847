#include "ui/Image.h"

#include <windowsx.h>

#include "ui/Container.h"

namespace korvane::ui {

Image::Image(Container& parent, std::wstring name, const RECT& bounds,
             const wchar_t* bitmapResource)
    : PaintedControl(parent, std::move(name)),
      bitmap_(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), bitmapResource,
                                                IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
  CreateChild(L"Korvane.Image", true, 0, 0, bounds);
}

void Image::Paint(HDC dc) {
  RECT client{};
  ::GetClientRect(Handle(), &client);
  ::FillRect(dc, &client, Parent().BackgroundBrush());
  if (!bitmap_) return;
  BITMAP info{};
  ::GetObjectW(bitmap_.get(), sizeof info, &info);
  MemoryDC source(dc);
  SelectObjectGuard select(source.get(), bitmap_.get());
  ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
  DrawFocusCue(dc);
}

bool Image::Press() {
  if (!OnClick) return false;
  OnClick();
  return true;
}

LRESULT Image::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      pressed_ = true;
      ::SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP: {
      const bool wasPressed = pressed_;
      pressed_ = false;
      if (::GetCapture() == Handle()) ::ReleaseCapture();
      RECT client{};
      ::GetClientRect(Handle(), &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (wasPressed && ::PtInRect(&client, at) && OnClick) OnClick();
      return 0;
    }
    case WM_CAPTURECHANGED:
      pressed_ = false;
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      ::InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
      // Space as on a button; a key held down does not repeat the click.
      if (wParam == VK_SPACE && (lParam & (LPARAM{1} << 30)) == 0) {
        Press();
        return 0;
      }
      return PaintedControl::HandleMessage(message, wParam, lParam);
    default:
      return PaintedControl::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace korvane::ui
