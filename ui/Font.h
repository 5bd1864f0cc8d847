// Fonts by description, and the store that owns the fonts of one form.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "win32/GdiHandles.h"

namespace korvane::ui {

// A font as the designer names it. Height is the character height in 96-DPI
// pixels (the font is created with lfHeight = -Height at 96 DPI, and in
// proportion at any other).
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

// Creates each described font once, for the DPI of the window that uses it,
// and keeps it until the store goes away or the DPI changes.
class FontCache {
 public:
  struct Entry {
    FontSpec Wanted;
    UniqueFont Font;
  };

  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font for `wanted` (null only if the system cannot create any font).
  HFONT Get(const FontSpec& wanted);

  UINT Dpi() const noexcept { return dpi_; }
  // Fonts are made for `dpi` from now on. The fonts made before are handed
  // back: they must outlive every window still drawing with them.
  [[nodiscard]] std::vector<Entry> SetDpi(UINT dpi);

 private:
  std::vector<Entry> entries_;
  UINT dpi_ = 96;
};

// The size of `text` drawn on one line in `font`. With `accessKey`, an "&"
// marks the access key, as on a button, and takes no room of its own.
SIZE MeasureText(HFONT font, std::wstring_view text, bool accessKey = false);

}  // namespace korvane::ui
