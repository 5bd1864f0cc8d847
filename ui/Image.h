// A picture from the program's bitmap resources, drawn at its own size in the
// middle of the control; it may be clicked. A picture may come drawn for
// 150 % and 200 % as well, as resources of its name with "_150" and "_200":
// the one nearest the window's DPI is shown, never a smaller one stretched.
// In the dark palette a variant named with "_DARK" (and its "_150" and
// "_200") is shown in its place where the program has one.
// One that the Tab key stops at (SetTabStop) shows its focus with a dotted
// rectangle and runs OnClick on Enter or Space.
#pragma once

#include <functional>

#include "ui/PaintedControl.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

class Image : public PaintedControl {
 public:
  Image(Container& parent, std::wstring name, const RECT& bounds, const wchar_t* bitmapResource);

  bool HasPicture() const noexcept { return static_cast<bool>(bitmap_); }
  // The size of the picture shown, in pixels.
  SIZE PictureSize() const;

  void ApplyDpi() override;
  // The dark palette shows the variant drawn for it (the resource's name
  // with "_DARK"), where there is one.
  void ApplyPalette() override;

  // The scale, in percent, of the picture drawn for `dpi` (100, 150 or 200).
  static int PictureScaleFor(UINT dpi);

  std::function<void()> OnClick;

  bool Press() override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc) override;
  void LoadPicture();

  std::wstring resource_;
  UniqueBitmap bitmap_;
  bool pressed_ = false;
};

}  // namespace korvane::ui
