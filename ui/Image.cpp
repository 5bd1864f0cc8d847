#include "ui/Image.h"

#include <windowsx.h>

#include <string>
#include <vector>

#include "ui/Container.h"
#include "ui/Form.h"
#include "ui/Palette.h"
#include "win32/Dpi.h"

namespace korvane::ui {

Image::Image(Container& parent, std::wstring name, const RECT& bounds,
             const wchar_t* bitmapResource)
    : PaintedControl(parent, std::move(name)), resource_(bitmapResource) {
  CreateChild(L"Korvane.Image", true, 0, 0, bounds);
  LoadPicture();
}

int Image::PictureScaleFor(UINT dpi) {
  // Half way between two drawn sizes takes the smaller, which fits the
  // control.
  if (dpi * 100 <= kDesignDpi * 125) return 100;
  if (dpi * 100 <= kDesignDpi * 175) return 150;
  return 200;
}

void Image::LoadPicture() {
  const HINSTANCE module = ::GetModuleHandleW(nullptr);
  // The dark palette's variant where the picture has one, else the picture.
  std::vector<std::wstring> bases;
  if (Palette::DrawsOwnControls()) bases.push_back(resource_ + L"_DARK");
  bases.push_back(resource_);
  for (const std::wstring& base : bases) {
    // The size nearest the DPI, else the next smaller one drawn.
    for (int scale = PictureScaleFor(OwnerForm().Dpi()); scale >= 100; scale -= 50) {
      const std::wstring name = scale == 100 ? base : base + L"_" + std::to_wstring(scale);
      UniqueBitmap bitmap(static_cast<HBITMAP>(
          ::LoadImageW(module, name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
      if (bitmap) {
        bitmap_ = std::move(bitmap);
        return;
      }
    }
  }
  bitmap_.reset();
}

void Image::ApplyPalette() {
  LoadPicture();
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

void Image::ApplyDpi() {
  PaintedControl::ApplyDpi();
  LoadPicture();
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

SIZE Image::PictureSize() const {
  if (!bitmap_) return SIZE{0, 0};
  BITMAP info{};
  ::GetObjectW(bitmap_.get(), sizeof info, &info);
  return SIZE{info.bmWidth, info.bmHeight};
}

void Image::Paint(HDC dc) {
  RECT client{};
  ::GetClientRect(Handle(), &client);
  ::FillRect(dc, &client, Parent().BackgroundBrush());
  if (!bitmap_) return;
  const SIZE size = PictureSize();
  MemoryDC source(dc);
  SelectObjectGuard select(source.get(), bitmap_.get());
  ::BitBlt(dc, (client.right - size.cx) / 2, (client.bottom - size.cy) / 2, size.cx, size.cy,
           source.get(), 0, 0, SRCCOPY);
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
