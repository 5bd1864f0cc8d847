// A horizontal progress bar from 0 to 100 that draws its percentage as text.
#pragma once

#include "ui/Control.h"

namespace korvane::ui {

class Gauge : public Control {
 public:
  Gauge(Container& parent, std::wstring name, const RECT& bounds);

  int Progress() const noexcept { return progress_; }
  // Clamps to 0..100 and repaints at once.
  void SetProgress(int progress);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc);

  int progress_ = 0;
};

}  // namespace korvane::ui
