#include "ui/Palette.h"

#include <uxtheme.h>

#include <cwchar>
#include <map>

#include "win32/GdiHandles.h"

namespace korvane::ui {

namespace {

// Where Windows 10 (from 1607) and 11 keep the choice of light or dark apps.
constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kAppsUseLightTheme[] = L"AppsUseLightTheme";

struct State {
  bool read = false;
  Theme theme = Theme::Light;
  std::map<COLORREF, UniqueBrush> brushes;
};

State& PaletteState() {
  static State state;
  return state;
}

bool HighContrastOn() {
  if (const auto& query = HighContrastQuery().Current()) return query();
  HIGHCONTRASTW info{};
  info.cbSize = sizeof info;
  return ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof info, &info, 0) != FALSE &&
         (info.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// Dark only where the value says so: a system without it (before Windows
// 10 1607) has light apps.
bool AppsUseDarkTheme() {
  DWORD value = 1;
  DWORD size = sizeof value;
  return ::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightTheme, RRF_RT_REG_DWORD,
                        nullptr, &value, &size) == ERROR_SUCCESS &&
         value == 0;
}

Theme ReadTheme() {
  if (HighContrastOn()) return Theme::HighContrast;
  return AppsUseDarkTheme() ? Theme::Dark : Theme::Light;
}

// The system colour a role takes where its palette has none of its own.
int SystemColorOf(Theme theme, Role role) {
  const bool high = theme == Theme::HighContrast;
  switch (role) {
    case Role::Face:
    case Role::ButtonFace:
      return COLOR_BTNFACE;
    case Role::Page:
      // The colour of the tab body: white under visual styles, the dialog
      // colour without them (and always in high contrast, for its text).
      return !high && ::IsAppThemed() ? COLOR_WINDOW : COLOR_BTNFACE;
    case Role::Header:
    case Role::Field:
    case Role::GaugeTrough:
      return COLOR_WINDOW;
    case Role::Text:
    case Role::AnswerMatch:
    case Role::AnswerNoMatch:
    case Role::AnswerMissing:
    case Role::ButtonFrame:
      return high ? COLOR_BTNTEXT : COLOR_WINDOWTEXT;
    case Role::FieldText:
    case Role::GaugeText:
    case Role::GaugeFrame:
      return COLOR_WINDOWTEXT;
    case Role::DisabledText:
      return COLOR_GRAYTEXT;
    case Role::Link:
      return COLOR_HOTLIGHT;
    case Role::Shadow:
      return COLOR_BTNSHADOW;
    case Role::Highlight:
      return COLOR_BTNHIGHLIGHT;
    case Role::GaugeBar:
      return COLOR_HIGHLIGHT;
    case Role::GaugeBarText:
      return COLOR_HIGHLIGHTTEXT;
  }
  return COLOR_WINDOWTEXT;
}

}  // namespace

Seam<bool()>& HighContrastQuery() {
  static Seam<bool()> seam;
  return seam;
}

Theme Palette::Current() {
  State& state = PaletteState();
  if (!state.read) {
    state.theme = ReadTheme();
    state.read = true;
  }
  return state.theme;
}

bool Palette::Refresh() {
  State& state = PaletteState();
  const Theme before = Current();
  state.theme = ReadTheme();
  return state.theme != before;
}

COLORREF Palette::Color(Role role) {
  const Theme theme = Current();
  if (const auto fixed = FixedColor(theme, role)) return ToColorRef(*fixed);
  return ::GetSysColor(SystemColorOf(theme, role));
}

HBRUSH Palette::Brush(Role role) {
  const Theme theme = Current();
  if (!FixedColor(theme, role)) return ::GetSysColorBrush(SystemColorOf(theme, role));
  const COLORREF color = Color(role);
  auto& brushes = PaletteState().brushes;
  auto found = brushes.find(color);
  if (found == brushes.end()) {
    found = brushes.emplace(color, UniqueBrush(::CreateSolidBrush(color))).first;
  }
  return found->second.get();
}

bool Palette::IsPaletteMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      return true;
    case WM_SETTINGCHANGE: {
      if (wParam == SPI_SETHIGHCONTRAST) return true;
      const auto* area = reinterpret_cast<const wchar_t*>(lParam);
      return area != nullptr && std::wcscmp(area, L"ImmersiveColorSet") == 0;
    }
    default:
      return false;
  }
}

}  // namespace korvane::ui
