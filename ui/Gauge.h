// A horizontal progress bar from 0 to 100 that draws its percentage as text.
#pragma once

#include "ui/PaintedControl.h"

namespace korvane::ui {

class Gauge : public PaintedControl {
 public:
  Gauge(Container& parent, std::wstring name, const RECT& bounds);

  int Progress() const noexcept { return progress_; }
  // Clamps to 0..100 and repaints at once.
  void SetProgress(int progress);

 private:
  void Paint(HDC dc) override;

  int progress_ = 0;
};

}  // namespace korvane::ui
