// The base of every control: a child window with a designer name, created
// inside a container at a rectangle in 96-DPI pixels, which the control
// takes at the DPI of its form (and again whenever that changes).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/Captioned.h"
#include "ui/Colors.h"
#include "ui/Font.h"
#include "ui/Window.h"

namespace korvane::ui {

class Button;
class Container;
class Form;

class Control : public Window, public Captioned {
 public:
  ~Control() override;

  Container& Parent() const noexcept { return parent_; }
  Form& OwnerForm() const noexcept;
  Control* AsControl() noexcept override { return this; }

  // Position and size inside the parent window, in the window's own pixels.
  RECT BoundsRect() const;
  void SetBounds(const RECT& bounds);
  // The rectangle the control was created at, in 96-DPI pixels.
  const RECT& DesignBounds() const noexcept { return designBounds_; }

  // Takes the rectangle and the font for the form's DPI, after it changed.
  virtual void ApplyDpi();

  const FontSpec& Font() const noexcept { return font_; }
  void SetFont(const FontSpec& font);

  // The window text, unless the control shows its caption elsewhere.
  std::wstring Caption() const override { return Text(); }
  void SetCaption(std::wstring_view caption) override { SetText(caption); }
  // Also shown as the control's tooltip.
  void SetHint(std::wstring_view hint) override;

  // The mouse pointer over the control (a system cursor such as IDC_HAND).
  void SetCursor(const wchar_t* systemCursor);

  // True when the control, while focused, handles this key (VK_RETURN or
  // VK_ESCAPE) itself rather than leaving it to its form.
  virtual bool WantsKey(UINT key) const;
  // Runs the control's action as a click does, for Enter while it has the
  // focus; false for a control that has no action of its own.
  virtual bool Press();

  // What the control is to the keyboard rules of its form (each kind of
  // control answers for itself; by default none of these):
  // a push button, which Enter presses while it has the focus and which
  // shows the heavy border of the default button while it is the one;
  virtual bool IsPushButton() const noexcept { return false; }
  virtual void ShowAsDefault(bool isDefault);
  // its access key, upper-cased (0 for none), and whether that key puts
  // the focus into the field the control names (a label) rather than
  // pressing the control (a button, a check box);
  virtual wchar_t AccessKey() const { return 0; }
  virtual bool IsFieldLabel() const noexcept { return false; }
  // the button Enter presses while the focus is in or on it (a tab page's
  // own, or a tab control's active page's), null for none;
  virtual Button* DefaultButtonWithin() const { return nullptr; }
  // turns its pages by `step` (a tab control) and answers the page now
  // shown, null for a control without pages.
  virtual HWND TurnPage(int step);
  // Another control of the form is going away: the control lets go of it.
  virtual void ForgetControl(const Control& control);

  // Disabling the control that has the focus moves the focus on to the next
  // control that takes it; enabling it again brings the focus back, unless
  // the user has put it elsewhere meanwhile.
  void SetEnabled(bool enabled) override;
  // Whether the Tab key stops at the control.
  void SetTabStop(bool tabStop);

  // Called by the parent for the notifications this control sends it.
  virtual bool HandleCommand(WORD code);
  virtual bool HandleNotify(const NMHDR& header, LRESULT& result);
  // The brush to paint the control's background with, or null for the default.
  virtual HBRUSH HandleCtlColor(HDC dc);
  // Takes the colours of the palette after it changed (the form repaints
  // every control afterwards); by default there is nothing to take.
  virtual void ApplyPalette();

 protected:
  Control(Container& parent, std::wstring name);

  // Creates the child window at `bounds` (96-DPI pixels) scaled to the form's
  // DPI; WS_CHILD and WS_VISIBLE are added.
  void CreateChild(const wchar_t* className, bool ownClass, DWORD exStyle, DWORD style,
                   const RECT& bounds, std::wstring_view text = {});

  // `value` in 96-DPI pixels at the form's DPI.
  int Scaled(int value) const;

  // Background and text colour of a control that shows its parent through.
  HBRUSH TransparentCtlColor(HDC dc, Role text) const;
  // The field colours of the dark palette for WM_CTLCOLOR*, or null (the
  // system's colours) in the others.
  static HBRUSH FieldCtlColor(HDC dc);
  // Wears the system's dark theme class `darkClass` in the dark palette, and
  // its ordinary theme in the others (where it wore the dark one); false
  // where the system has no dark classes.
  bool WearDarkTheme(const wchar_t* darkClass);
  // The dotted rectangle round the control's whole area while it has the
  // focus (unless the system hides focus rectangles until a key is used).
  void DrawFocusCue(HDC dc) const;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The sunken edge of a field in the dark palette's colours.
  void PaintDarkEdge();

  Container& parent_;
  FontSpec font_;
  RECT designBounds_{};
  HCURSOR cursor_ = nullptr;
  HFONT ownClassFont_ = nullptr;  // the font of a window of the layer's own class
  bool ownClass_ = false;
  bool darkTheme_ = false;  // wears a dark theme class of the system
};

}  // namespace korvane::ui
