// Containers placed on a form: a plain panel and a 2-pixel bevel line.
#pragma once

#include "ui/Container.h"
#include "ui/PaintedControl.h"

namespace korvane::ui {

// A rectangle that holds controls, without a border.
class Panel : public Control, public Container {
 public:
  Panel(Container& parent, std::wstring name, const RECT& bounds);
  ~Panel() override;

  HWND ContainerHandle() const noexcept override { return Handle(); }
  Form& ContainerForm() noexcept override { return OwnerForm(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A lowered line along the top of its rectangle: one shadow pixel over one
// highlight pixel.
class Bevel : public PaintedControl {
 public:
  Bevel(Container& parent, std::wstring name, const RECT& bounds);

 private:
  void Paint(HDC dc) override;
};

}  // namespace korvane::ui
