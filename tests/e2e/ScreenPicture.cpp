#include "tests/e2e/ScreenPicture.h"

#include <algorithm>
#include <cstring>

#include "win32/GdiHandles.h"
#include "win32/Handles.h"

namespace probe {

namespace {

constexpr int kBitsPerPixel = 24;

int RowBytes(int width) { return (width * kBitsPerPixel / 8 + 3) & ~3; }

BOOL CALLBACK NeedsPaintProc(HWND w, LPARAM lp) {
  if (!IsWindowVisible(w) || !GetUpdateRect(w, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<bool*>(lp) = true;
  return FALSE;
}

bool NeedsPaint(HWND window) {
  bool needs = IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE);
  if (!needs) EnumChildWindows(window, NeedsPaintProc, reinterpret_cast<LPARAM>(&needs));
  return needs;
}

}  // namespace

COLORREF PixelAt(const Picture& picture, int x, int y) {
  const unsigned char* at =
      picture.Bits.data() +
      static_cast<size_t>(RowBytes(picture.Width)) * (picture.Height - 1 - y) +
      static_cast<size_t>(x) * 3;
  return RGB(at[2], at[1], at[0]);
}

RECT WholeScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
              top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

RECT ScreenAreaOf(HWND window) {
  RECT area{};
  if (!GetWindowRect(window, &area)) return RECT{};
  const RECT screen = WholeScreen();
  RECT cut{};
  IntersectRect(&cut, &area, &screen);
  return cut;
}

Picture CaptureScreen(const RECT& area) {
  Picture picture;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return picture;

  const korvane::ScreenDC screen;
  const korvane::MemoryDC memory(screen.get());
  if (!screen.get() || !memory.get()) return picture;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file keeps its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const korvane::UniqueBitmap canvas(
      CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!canvas || bits == nullptr) return picture;
  {
    const korvane::SelectObjectGuard select(memory.get(), canvas.get());
    if (!BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top,
                SRCCOPY | CAPTUREBLT)) {
      return picture;
    }
  }
  GdiFlush();
  const auto* first = static_cast<const unsigned char*>(bits);
  picture.Width = width;
  picture.Height = height;
  picture.Bits.assign(first, first + static_cast<size_t>(RowBytes(width)) * height);
  return picture;
}

bool WaitUntilPainted(HWND window, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    DWORD_PTR answer = 0;
    const bool answers =
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) != 0;
    if (answers && !NeedsPaint(window)) return true;
    if (!IsWindow(window) || GetTickCount() - start > timeoutMs) return false;
    Sleep(20);
  }
}

namespace {

BOOL CALLBACK CollectShownProc(HWND w, LPARAM lp) {
  if (IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

}  // namespace

bool WaitUntilScreenPainted(DWORD timeoutMs) {
  std::vector<HWND> shown;
  EnumWindows(CollectShownProc, reinterpret_cast<LPARAM>(&shown));
  const DWORD start = GetTickCount();
  bool all = true;
  for (HWND w : shown) {
    const DWORD spent = GetTickCount() - start;
    if (!WaitUntilPainted(w, spent < timeoutMs ? timeoutMs - spent : 0) && IsWindow(w)) all = false;
  }
  return all;
}

bool SaveBmp(const Picture& picture, const std::wstring& path) {
  if (picture.Width <= 0 || picture.Height <= 0) return false;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.Width;
  header.biHeight = picture.Height;
  header.biPlanes = 1;
  header.biBitCount = kBitsPerPixel;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(picture.Bits.size());
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;

  std::vector<unsigned char> bytes(file.bfSize);
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &header, sizeof header);
  std::copy(picture.Bits.begin(), picture.Bits.end(), bytes.begin() + file.bfOffBits);

  const korvane::UniqueFileHandle out(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out) return false;
  DWORD written = 0;
  return WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace probe
