// A picture from the program's bitmap resources, drawn at its own size from
// the top-left corner; it may be clicked. One that the Tab key stops at
// (SetTabStop) shows its focus with a dotted rectangle and runs OnClick on
// Enter or Space.
#pragma once

#include <functional>

#include "ui/PaintedControl.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

class Image : public PaintedControl {
 public:
  Image(Container& parent, std::wstring name, const RECT& bounds, const wchar_t* bitmapResource);

  bool HasPicture() const noexcept { return static_cast<bool>(bitmap_); }

  std::function<void()> OnClick;

  bool Press() override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc) override;

  UniqueBitmap bitmap_;
  bool pressed_ = false;
};

}  // namespace korvane::ui
