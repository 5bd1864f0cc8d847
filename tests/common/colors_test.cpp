// The palettes' colours and WCAG 2's contrast arithmetic over them.
#include "ui/Colors.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using korvane::ui::ContrastRatio;
using korvane::ui::FixedColor;
using korvane::ui::kReadableContrast;
using korvane::ui::RelativeLuminance;
using korvane::ui::Rgb;
using korvane::ui::Role;
using korvane::ui::Theme;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

TEST(ColorsTest, ContrastFollowsWcagsFormula) {
  EXPECT_DOUBLE_EQ(RelativeLuminance(kBlack), 0.0);
  EXPECT_DOUBLE_EQ(RelativeLuminance(kWhite), 1.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kBlack), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Rgb{90, 90, 90}, Rgb{90, 90, 90}), 1.0);
  // Figures WCAG's own examples and checkers give: pure red on white just
  // under 4:1, clGreen on white 5.13:1, #767676 on white the lightest grey
  // that passes AA (4.54:1).
  EXPECT_NEAR(ContrastRatio(Rgb{255, 0, 0}, kWhite), 3.998, 0.001);
  EXPECT_NEAR(ContrastRatio(Rgb{0, 128, 0}, kWhite), 5.137, 0.001);
  EXPECT_NEAR(ContrastRatio(Rgb{118, 118, 118}, kWhite), 4.542, 0.001);
  EXPECT_LT(ContrastRatio(Rgb{119, 119, 119}, kWhite), 4.5);
  // The low end of sRGB is linear: a channel of 10 (0.0392) is below the knee.
  EXPECT_NEAR(RelativeLuminance(Rgb{10, 10, 10}), 10 / 255.0 / 12.92, 1e-12);
}

TEST(ColorsTest, TheLightPaletteKeepsTheProgramsOwnColoursAndLeavesTheRestToTheSystem) {
  const std::vector<std::pair<Role, Rgb>> own = {
      {Role::Header, kWhite},
      {Role::Link, Rgb{0, 0, 128}},
      {Role::AnswerMatch, Rgb{0, 128, 0}},
      {Role::AnswerNoMatch, Rgb{255, 0, 0}},
      {Role::GaugeBar, Rgb{38, 160, 218}},
      {Role::GaugeTrough, kWhite},
      {Role::GaugeFrame, Rgb{160, 160, 160}},
      {Role::GaugeText, kBlack},
      {Role::GaugeBarText, kWhite},
  };
  for (const auto& [role, color] : own) {
    EXPECT_EQ(FixedColor(Theme::Light, role), color) << static_cast<int>(role);
  }
  for (Role role : {Role::Face, Role::Page, Role::Field, Role::Text, Role::FieldText,
                    Role::ButtonFace, Role::Shadow, Role::Highlight}) {
    EXPECT_FALSE(FixedColor(Theme::Light, role)) << static_cast<int>(role);
  }
}

TEST(ColorsTest, HighContrastHasNoColourOfItsOwn) {
  for (int role = 0; role <= static_cast<int>(Role::GaugeBarText); ++role) {
    EXPECT_FALSE(FixedColor(Theme::HighContrast, static_cast<Role>(role))) << role;
  }
}

// Every text of the dark palette on every surface it is drawn on.
TEST(ColorsTest, EveryDarkTextReadsAtAaContrastOnItsSurfaces) {
  struct Pair {
    Role Text;
    std::vector<Role> On;
  };
  const std::vector<Pair> pairs = {
      {Role::Text, {Role::Face, Role::Page, Role::Header, Role::ButtonFace}},
      {Role::FieldText, {Role::Field}},
      {Role::Link, {Role::Face, Role::Page, Role::Header}},
      // The answers sit on the tab pages and on the Check checksums window.
      {Role::AnswerMatch, {Role::Face, Role::Page}},
      {Role::AnswerNoMatch, {Role::Face, Role::Page}},
      // The list of a check colours its results on the field.
      {Role::AnswerMatch, {Role::Field}},
      {Role::AnswerNoMatch, {Role::Field}},
      {Role::AnswerMissing, {Role::Field, Role::Face}},
      {Role::GaugeText, {Role::GaugeTrough}},
      {Role::GaugeBarText, {Role::GaugeBar}},
  };
  for (const Pair& pair : pairs) {
    for (Role surface : pair.On) {
      const auto text = FixedColor(Theme::Dark, pair.Text);
      const auto back = FixedColor(Theme::Dark, surface);
      ASSERT_TRUE(text && back);
      EXPECT_GE(ContrastRatio(*text, *back), kReadableContrast)
          << static_cast<int>(pair.Text) << " on " << static_cast<int>(surface);
    }
  }
  // Dark surfaces indeed: none lighter than a tenth of white's luminance.
  for (Role surface :
       {Role::Face, Role::Page, Role::Header, Role::Field, Role::ButtonFace, Role::GaugeTrough}) {
    EXPECT_LT(RelativeLuminance(*FixedColor(Theme::Dark, surface)), 0.1)
        << static_cast<int>(surface);
  }
  // The answers stay apart from each other, not only from the page.
  EXPECT_NE(FixedColor(Theme::Dark, Role::AnswerMatch),
            FixedColor(Theme::Dark, Role::AnswerNoMatch));
  EXPECT_NE(FixedColor(Theme::Dark, Role::AnswerMissing),
            FixedColor(Theme::Dark, Role::AnswerNoMatch));
}

// The light palette's amber for a missing file, on the list's white and on
// the dialog's grey.
TEST(ColorsTest, TheLightMissingColourReadsOnTheListAndTheDialog) {
  const auto missing = FixedColor(Theme::Light, Role::AnswerMissing);
  ASSERT_TRUE(missing);
  EXPECT_GE(ContrastRatio(*missing, Rgb{255, 255, 255}), kReadableContrast);
  EXPECT_GE(ContrastRatio(*missing, Rgb{240, 240, 240}), kReadableContrast);
  EXPECT_NE(missing, FixedColor(Theme::Light, Role::AnswerNoMatch));
}

}  // namespace
