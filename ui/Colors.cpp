#include "ui/Colors.h"

#include <algorithm>
#include <cmath>

namespace korvane::ui {

namespace {

// The light palette's own colours: those of the program before it followed
// the system's palette (the header white, the navy link, clGreen and clRed,
// the gauge's blue, white and grey).
std::optional<Rgb> LightColor(Role role) {
  switch (role) {
    case Role::Header:
      return Rgb{255, 255, 255};
    case Role::Link:
      return Rgb{0, 0, 128};
    case Role::AnswerMatch:
      return Rgb{0, 128, 0};
    case Role::AnswerNoMatch:
      return Rgb{255, 0, 0};
    case Role::AnswerMissing:
      // Amber, dark enough to read on the list's white and the dialog grey.
      return Rgb{160, 82, 0};
    case Role::GaugeBar:
      return Rgb{38, 160, 218};
    case Role::GaugeTrough:
      return Rgb{255, 255, 255};
    case Role::GaugeFrame:
      return Rgb{160, 160, 160};
    case Role::GaugeText:
      return Rgb{0, 0, 0};
    case Role::GaugeBarText:
      return Rgb{255, 255, 255};
    default:
      return std::nullopt;  // the system's dialog colours
  }
}

// The dark palette: near-black surfaces a step apart (dialog, page, header,
// fields), near-white text, and answer, link and bar colours lightened until
// they read at AA contrast on every surface they are drawn on.
Rgb DarkColor(Role role) {
  switch (role) {
    case Role::Face:
      return Rgb{32, 32, 32};
    case Role::Page:
      return Rgb{43, 43, 43};
    case Role::Header:
      return Rgb{50, 50, 50};
    case Role::Field:
      return Rgb{25, 25, 25};
    case Role::Text:
    case Role::FieldText:
      return Rgb{240, 240, 240};
    case Role::DisabledText:
      return Rgb{150, 150, 150};
    case Role::Link:
      return Rgb{110, 170, 255};
    case Role::AnswerMatch:
      return Rgb{90, 200, 110};
    case Role::AnswerNoMatch:
      return Rgb{255, 120, 120};
    case Role::AnswerMissing:
      return Rgb{235, 175, 70};
    case Role::ButtonFace:
      return Rgb{60, 60, 60};
    case Role::ButtonFrame:
      return Rgb{120, 120, 120};
    case Role::Shadow:
      return Rgb{15, 15, 15};
    case Role::Highlight:
      return Rgb{70, 70, 70};
    case Role::GaugeBar:
      return Rgb{0, 103, 192};
    case Role::GaugeTrough:
      return Rgb{25, 25, 25};
    case Role::GaugeFrame:
      return Rgb{120, 120, 120};
    case Role::GaugeText:
    case Role::GaugeBarText:
      return Rgb{240, 240, 240};
  }
  return Rgb{};
}

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<Rgb> FixedColor(Theme theme, Role role) {
  switch (theme) {
    case Theme::Light:
      return LightColor(role);
    case Theme::Dark:
      return DarkColor(role);
    case Theme::HighContrast:
      return std::nullopt;
  }
  return std::nullopt;
}

double RelativeLuminance(Rgb color) {
  return 0.2126 * Linear(color.R) + 0.7152 * Linear(color.G) + 0.0722 * Linear(color.B);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace korvane::ui
