// The colours of the three palettes as plain values, and the contrast
// arithmetic of WCAG 2 over them; no Win32 here, so this also builds
// natively. Palette.h makes the Win32 palette of them.
#pragma once

#include <cstdint>
#include <optional>

namespace korvane::ui {

// The palette the user chose for Windows: light apps, dark apps, or a
// high-contrast theme (which wins over either).
enum class Theme { Light, Dark, HighContrast };

// What a colour is for. Every colour the program draws with is one of these.
enum class Role {
  Face,           // the background of forms, panels and dialogs
  Page,           // the background of a tab page
  Header,         // the strip at the top of the main window and the About box
  Field,          // the background of edit fields, lists and the rich text
  Text,           // text on Face, Page and Header
  FieldText,      // text on Field
  DisabledText,   // the text of a disabled control
  Link,           // a link's text
  AnswerMatch,    // the answer that the checksums or files match
  AnswerNoMatch,  // the answer that they do not, or that the check failed
  AnswerMissing,  // a listed file that is not there (the list of a check)
  ButtonFace,     // a push button's body
  ButtonFrame,    // the line round a button, a check box and a tab
  Shadow,         // the dark line of a bevel
  Highlight,      // the light line of a bevel
  GaugeBar,       // the done part of the progress gauge
  GaugeTrough,    // the part still to do
  GaugeFrame,     // the line round it
  GaugeText,      // the percentage over the trough
  GaugeBarText,   // the percentage over the bar
};

struct Rgb {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour `theme` gives `role` itself, or nothing when the role takes a
// colour of the system (the light palette's dialog colours, and every colour
// of a high-contrast theme).
std::optional<Rgb> FixedColor(Theme theme, Role role);

// WCAG 2's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Rgb color);
// WCAG 2's contrast ratio of two colours, 1 to 21 (the lighter one's
// luminance plus 0.05 over the darker one's plus 0.05).
double ContrastRatio(Rgb a, Rgb b);

// The least contrast of text on its background that WCAG AA asks for.
inline constexpr double kReadableContrast = 4.5;

}  // namespace korvane::ui
