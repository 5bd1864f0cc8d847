// A static text on its parent's background; it sizes itself to its text
// unless given a fixed width.
#pragma once

#include <string_view>

#include "ui/Control.h"

namespace korvane::ui {

class Label : public Control {
 public:
  // Sizes itself to the text at (left, top).
  Label(Container& parent, std::wstring name, int left, int top, std::wstring_view caption);
  // A fixed rectangle.
  Label(Container& parent, std::wstring name, const RECT& bounds, std::wstring_view caption);

  void SetCaption(std::wstring_view caption);
  void SetTextColor(COLORREF color);
  void SetFont(const FontSpec& font);
  bool AutoSize() const noexcept { return autoSize_; }

  HBRUSH HandleCtlColor(HDC dc) override;

 private:
  void FitToText();

  bool autoSize_;
  COLORREF textColor_;
};

}  // namespace korvane::ui
