// Fonts by description, and the store that owns the fonts of one form.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "win32/GdiHandles.h"

namespace korvane::ui {

// A font as the designer names it. Height is the character height in pixels
// (the font is created with lfHeight = -Height).
struct FontSpec {
  std::wstring Face = L"MS Sans Serif";
  int Height = 11;
  bool Bold = false;
  bool Underline = false;
  // Every character as wide as the next (the face is then only a wish).
  bool FixedPitch = false;

  FontSpec WithBold(bool bold = true) const {
    FontSpec copy = *this;
    copy.Bold = bold;
    return copy;
  }
  FontSpec WithUnderline(bool underline = true) const {
    FontSpec copy = *this;
    copy.Underline = underline;
    return copy;
  }
  FontSpec WithFixedPitch(bool fixed = true) const {
    FontSpec copy = *this;
    copy.FixedPitch = fixed;
    return copy;
  }
  bool operator==(const FontSpec&) const = default;
};

// Creates each described font once and keeps it until the store goes away.
class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font for `wanted` (null only if the system cannot create any font).
  HFONT Get(const FontSpec& wanted);

 private:
  struct Entry {
    FontSpec Wanted;
    UniqueFont Font;
  };
  std::vector<Entry> entries_;
};

// The size of `text` drawn on one line in `font`. With `accessKey`, an "&"
// marks the access key, as on a button, and takes no room of its own.
SIZE MeasureText(HFONT font, std::wstring_view text, bool accessKey = false);

}  // namespace korvane::ui
