// A window that holds controls: forms, panels and tab pages. It paints the
// background its transparent children show, gives them its font, and passes
// the notifications they send it back to the child objects.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/Font.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

class Form;

class Container {
 public:
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  virtual ~Container() = default;

  virtual HWND ContainerHandle() const noexcept = 0;
  virtual Form& ContainerForm() noexcept = 0;

  COLORREF BackgroundColor() const;
  HBRUSH BackgroundBrush() const;
  // A fixed colour instead of the system colour the container started with.
  void SetBackgroundColor(COLORREF color);

  // The font new children start with.
  const FontSpec& ChildFont() const noexcept { return childFont_; }
  void SetChildFont(const FontSpec& font) { childFont_ = font; }

 protected:
  Container(int systemColor, const FontSpec& childFont)
      : systemColor_(systemColor), childFont_(childFont) {}

  // The part of the window procedure all containers share. Returns true and
  // sets `result` when the message was handled.
  bool HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  int systemColor_;
  std::optional<COLORREF> color_;
  UniqueBrush brush_;
  FontSpec childFont_;
};

}  // namespace korvane::ui
