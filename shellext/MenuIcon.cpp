#include "shellext/MenuIcon.h"

#include "win32/Dpi.h"

namespace korvane::shellext {

UINT MenuDpi() {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  return ThreadDpiAt(cursor);
}

UniqueBitmap SmallIconBitmap(HMODULE module, int iconId, UINT dpi) {
  const int width = SystemMetricForDpi(SM_CXSMICON, dpi);
  const int height = SystemMetricForDpi(SM_CYSMICON, dpi);
  if (!module || width <= 0 || height <= 0) return {};
  const UniqueIcon icon(static_cast<HICON>(
      ::LoadImageW(module, MAKEINTRESOURCEW(iconId), IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
  if (!icon) return {};

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return {};
  const MemoryDC dc(nullptr);
  if (!dc.get()) return {};
  BOOL drawn = FALSE;
  {
    const SelectObjectGuard select(dc.get(), bitmap.get());
    drawn = ::DrawIconEx(dc.get(), 0, 0, icon.get(), width, height, 0, nullptr, DI_NORMAL);
  }
  if (!drawn) return {};
  return bitmap;
}

}  // namespace korvane::shellext
