// Owners of the window-system objects: fonts, brushes, bitmaps, icons, menus,
// windows, and the device contexts borrowed to draw.
#pragma once

#include "win32/UniqueResource.h"

#ifdef _WIN32
#include <windows.h>

namespace korvane {

// A handle of type `T` that NULL leaves unowned and `Destroy` releases.
template <class T, auto Destroy>
struct WindowSystemTraits {
  using Type = T;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type object) noexcept { Destroy(object); }
};

using UniqueFont = UniqueResource<WindowSystemTraits<HFONT, &::DeleteObject>>;
using UniqueBrush = UniqueResource<WindowSystemTraits<HBRUSH, &::DeleteObject>>;
using UniquePen = UniqueResource<WindowSystemTraits<HPEN, &::DeleteObject>>;
using UniqueRegion = UniqueResource<WindowSystemTraits<HRGN, &::DeleteObject>>;
using UniqueBitmap = UniqueResource<WindowSystemTraits<HBITMAP, &::DeleteObject>>;
using UniqueIcon = UniqueResource<WindowSystemTraits<HICON, &::DestroyIcon>>;
using UniqueMenu = UniqueResource<WindowSystemTraits<HMENU, &::DestroyMenu>>;
using UniqueWindow = UniqueResource<WindowSystemTraits<HWND, &::DestroyWindow>>;

// Selects an object into a device context and puts the previous one back.
class SelectObjectGuard {
 public:
  SelectObjectGuard(HDC dc, HGDIOBJ object) noexcept : dc_(dc), old_(::SelectObject(dc, object)) {}
  ~SelectObjectGuard() {
    if (old_ != nullptr && old_ != HGDI_ERROR) ::SelectObject(dc_, old_);
  }
  SelectObjectGuard(const SelectObjectGuard&) = delete;
  SelectObjectGuard& operator=(const SelectObjectGuard&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A window's device context, borrowed from the system (GetDC, or with the
// frame GetWindowDC) and given back (ReleaseDC); null when none was had.
class WindowDC {
 public:
  enum class Area { Client, Whole };
  explicit WindowDC(HWND window, Area area = Area::Client) noexcept
      : window_(window), dc_(area == Area::Whole ? ::GetWindowDC(window) : ::GetDC(window)) {}
  ~WindowDC() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// The screen's device context, for measuring text.
class ScreenDC : public WindowDC {
 public:
  ScreenDC() noexcept : WindowDC(nullptr) {}
};

// BeginPaint/EndPaint around one WM_PAINT.
class PaintDC {
 public:
  explicit PaintDC(HWND window) noexcept : window_(window) { dc_ = ::BeginPaint(window, &ps_); }
  ~PaintDC() { ::EndPaint(window_, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  HDC get() const noexcept { return dc_; }
  const RECT& Dirty() const noexcept { return ps_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// A memory device context compatible with another one.
class MemoryDC {
 public:
  explicit MemoryDC(HDC like) noexcept : dc_(::CreateCompatibleDC(like)) {}
  ~MemoryDC() {
    if (dc_ != nullptr) ::DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC get() const noexcept { return dc_; }

 private:
  HDC dc_;
};

}  // namespace korvane

#endif
