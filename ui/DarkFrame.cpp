#include "ui/DarkFrame.h"

#include <uxtheme.h>

namespace korvane::ui {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE, and the number it had before Windows 10
// 20H1 (newer than the headers' target).
constexpr DWORD kDarkModeAttribute = 20;
constexpr DWORD kDarkModeAttributeBefore20H1 = 19;

using SetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// DwmSetWindowAttribute, from the library loaded once and kept loaded.
SetWindowAttribute DwmSetter() {
  static const SetWindowAttribute setter = [] {
    HMODULE library = ::LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr) return SetWindowAttribute{};
    return reinterpret_cast<SetWindowAttribute>(
        reinterpret_cast<void*>(::GetProcAddress(library, "DwmSetWindowAttribute")));
  }();
  return setter;
}

}  // namespace

bool SetDarkTitleBar(HWND window, bool dark) {
  const SetWindowAttribute set = DwmSetter();
  if (set == nullptr || window == nullptr) return false;
  const BOOL value = dark ? TRUE : FALSE;
  if (SUCCEEDED(set(window, kDarkModeAttribute, &value, sizeof value))) return true;
  return SUCCEEDED(set(window, kDarkModeAttributeBefore20H1, &value, sizeof value));
}

bool SystemHasDarkControls() {
  // Asked once: the classes come with the system, not with the theme chosen.
  static const bool present = [] {
    HTHEME theme = ::OpenThemeData(nullptr, L"DarkMode_Explorer::ScrollBar");
    if (theme == nullptr) return false;
    ::CloseThemeData(theme);
    return true;
  }();
  return present;
}

bool SetDarkControlTheme(HWND control, const wchar_t* darkClass, bool dark, bool& applied) {
  if (control == nullptr || !SystemHasDarkControls()) return false;
  if (dark) {
    applied = SUCCEEDED(::SetWindowTheme(control, darkClass, nullptr));
    return applied;
  }
  if (applied) ::SetWindowTheme(control, nullptr, nullptr);
  applied = false;
  return true;
}

}  // namespace korvane::ui
