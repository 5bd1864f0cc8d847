// The base of the controls that draw themselves: painting, printing and
// background erasing all go to Paint.
#pragma once

#include "ui/Control.h"

namespace korvane::ui {

class PaintedControl : public Control {
 protected:
  using Control::Control;

  // Draws the whole control into `dc`.
  virtual void Paint(HDC dc) = 0;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace korvane::ui
