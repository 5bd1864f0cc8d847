#include "win32/Dpi.h"
#include "win32/GdiHandles.h"

namespace korvane {

namespace {

template <typename Function>
Function Lookup(const wchar_t* module, const char* name) {
  HMODULE handle = ::GetModuleHandleW(module);
  if (handle == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(handle, name)));
}

// From Windows 8.1's shcore.dll; loaded once and kept.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
GetDpiForMonitorFn MonitorDpiFunction() {
  static const GetDpiForMonitorFn function = []() -> GetDpiForMonitorFn {
    HMODULE shcore = ::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (shcore == nullptr) return nullptr;
    return reinterpret_cast<GetDpiForMonitorFn>(
        reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")));
  }();
  return function;
}

}  // namespace

UINT ScreenDpi() {
  using Fn = UINT(WINAPI*)();
  static const Fn forSystem = Lookup<Fn>(L"user32.dll", "GetDpiForSystem");
  if (forSystem != nullptr) {
    if (const UINT dpi = forSystem(); dpi != 0) return dpi;
  }
  const ScreenDC screen;
  if (!screen) return kDesignDpi;
  const int dpi = ::GetDeviceCaps(screen.get(), LOGPIXELSX);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

UINT DpiForWindow(HWND window) {
  using Fn = UINT(WINAPI*)(HWND);
  static const Fn forWindow = Lookup<Fn>(L"user32.dll", "GetDpiForWindow");
  if (forWindow != nullptr && window != nullptr) {
    if (const UINT dpi = forWindow(window); dpi != 0) return dpi;
  }
  return ScreenDpi();
}

UINT DpiAtPoint(POINT point) {
  if (GetDpiForMonitorFn forMonitor = MonitorDpiFunction()) {
    UINT x = 0;
    UINT y = 0;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    if (SUCCEEDED(forMonitor(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x,
                             &y)) &&
        x != 0) {
      return x;
    }
  }
  return ScreenDpi();
}

UINT ThreadDpiAt(POINT point) {
  using ContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)();
  using AwarenessFn = int(WINAPI*)(DPI_AWARENESS_CONTEXT);
  static const ContextFn context = Lookup<ContextFn>(L"user32.dll", "GetThreadDpiAwarenessContext");
  static const AwarenessFn awareness =
      Lookup<AwarenessFn>(L"user32.dll", "GetAwarenessFromDpiAwarenessContext");
  if (context == nullptr || awareness == nullptr) return ScreenDpi();
  switch (awareness(context())) {
    case 0:  // DPI_AWARENESS_UNAWARE: the system stretches what it draws
      return kDesignDpi;
    case 2:  // DPI_AWARENESS_PER_MONITOR_AWARE
      return DpiAtPoint(point);
    default:  // system aware
      return ScreenDpi();
  }
}

int SystemMetricForDpi(int index, UINT dpi) {
  using Fn = int(WINAPI*)(int, UINT);
  static const Fn forDpi = Lookup<Fn>(L"user32.dll", "GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, dpi);
  return ::GetSystemMetrics(index);
}

bool AdjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi) {
  using Fn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const Fn forDpi = Lookup<Fn>(L"user32.dll", "AdjustWindowRectExForDpi");
  if (forDpi != nullptr) return forDpi(&rect, style, menu ? TRUE : FALSE, exStyle, dpi) != FALSE;
  return ::AdjustWindowRectEx(&rect, style, menu ? TRUE : FALSE, exStyle) != FALSE;
}

}  // namespace korvane
