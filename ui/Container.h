// A window that holds controls: forms, panels and tab pages. It paints the
// background its transparent children show, gives them its font, and passes
// the notifications they send it back to the child objects.
#pragma once

#include <windows.h>

#include "ui/Colors.h"
#include "ui/Font.h"

namespace korvane::ui {

class Form;

class Container {
 public:
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  virtual ~Container() = default;

  virtual HWND ContainerHandle() const noexcept = 0;
  virtual Form& ContainerForm() noexcept = 0;

  // The colour of the palette's `BackgroundRole` and a brush of it.
  COLORREF BackgroundColor() const;
  HBRUSH BackgroundBrush() const;
  Role BackgroundRole() const noexcept { return background_; }
  // Another role than the one the container started with (the header strip).
  void SetBackgroundRole(Role role);

  // The font new children start with.
  const FontSpec& ChildFont() const noexcept { return childFont_; }
  void SetChildFont(const FontSpec& font) { childFont_ = font; }

 protected:
  Container(Role background, const FontSpec& childFont)
      : background_(background), childFont_(childFont) {}

  // The part of the window procedure all containers share. Returns true and
  // sets `result` when the message was handled.
  bool HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  Role background_;
  FontSpec childFont_;
};

}  // namespace korvane::ui
