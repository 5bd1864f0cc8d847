// A top-level window with controls: the main window and the dialogs. A form
// lives until its object goes away; closing it only hides it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Captioned.h"
#include "ui/Container.h"
#include "ui/FocusRules.h"
#include "ui/Font.h"
#include "ui/FormSizing.h"
#include "ui/Window.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

class Button;
class Control;
class MainMenu;
class MenuItem;
class Timer;

struct FormStyle {
  DWORD Style;
  DWORD ExStyle;
};

// Fixed border, system menu and minimise box.
inline constexpr FormStyle kMainWindowStyle{
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_APPWINDOW};
// Fixed dialog border with the system menu (close box only).
inline constexpr FormStyle kDialogStyle{WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME};

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;

class Form : public Window, public Container, public Captioned {
 public:
  Form(std::wstring name, const FormStyle& style, const FontSpec& font);
  ~Form() override;

  HWND ContainerHandle() const noexcept override { return Handle(); }
  Form& ContainerForm() noexcept override { return *this; }

  // The title bar's text.
  std::wstring Caption() const override { return Text(); }
  void SetCaption(std::wstring_view caption) override { SetText(caption); }
  // The client area's size in 96-DPI pixels; the window takes it at its DPI.
  void SetClientSize(int width, int height);
  // The client area's size in the window's own pixels.
  SIZE ClientSize() const;
  SIZE DesignClientSize() const noexcept { return sizing_.DesignClientSize(); }
  // The window's DPI, for which its controls are placed and its fonts made.
  UINT Dpi() const noexcept { return fonts_.Dpi(); }
  // `value` in 96-DPI pixels at the window's DPI.
  int Scaled(int value) const;
  // Centres the window on its screen, or over `owner`, inside the screen's
  // work area: a window larger than that is put at its top-left.
  void CenterOnScreen() { sizing_.CenterOnScreen(); }
  void CenterOver(HWND owner) { sizing_.CenterOver(owner); }
  // Puts the window's top-left corner at `left`, `top` (screen pixels), or
  // as near as keeps it inside that screen's work area.
  void MoveInside(LONG left, LONG top) { sizing_.MoveInside(left, top); }
  // The control (of the form itself, a list) that gives up height while the
  // window is taller than its screen's work area, so that what lies below it
  // (the buttons) stays in sight: it keeps a few rows, and the controls
  // below it move up.
  void SetHeightGiver(Control& control);
  // The control that gives up height when the window is taller than its
  // screen's work area; null for none.
  const Control* HeightGiver() const noexcept { return sizing_.HeightGiver(); }
  // Sets the window's big and small icons from an icon resource of the
  // program, at the sizes for the window's DPI.
  void SetIconResource(const wchar_t* name);

  void Show();
  void Hide();
  // The control that has the focus when the form is first shown (by default
  // the first one that takes the Tab key).
  void SetActiveControl(const Control& control);
  // Closes the form as its close box does.
  void Close();
  // True from closing until the form is shown again.
  bool Closed() const noexcept { return closed_; }

  // Shows the form over the window the user works in, which stays disabled
  // until the form is closed or gets a modal result; then hides the form.
  // It is placed by PlaceForModal.
  int ShowModal();
  bool IsModal() const noexcept { return modal_; }
  int ModalResult() const noexcept { return modalResult_; }
  void SetModalResult(int result) noexcept { modalResult_ = result; }
  // The button that Enter presses wherever the focus is (unless the focused
  // control takes Enter itself); null for none, which is how a form starts.
  void SetDefaultButton(Button* button) { keys_.SetDefaultButton(button); }
  Button* DefaultButton() const noexcept { return keys_.DefaultButton(); }

  // The button Enter presses while the focus is in `field`, before the
  // page's or the form's: for a form in parts, each with its own main button.
  void SetDefaultButtonFor(const Control& field, Button* button) {
    keys_.SetDefaultButtonFor(field, button);
  }

  // The button Enter presses while the focus is in `focus`: the field's own
  // (SetDefaultButtonFor), else the default button of the tab page that
  // holds it (or whose tab strip has it), else the form's; null for none.
  Button* DefaultButtonFor(HWND focus) const { return keys_.DefaultButtonFor(focus); }

  // The keys of a dialog, before any control sees them. Tab and Shift+Tab
  // move the focus through the controls that take it, every one a single
  // stop (a memo or a rich-text field included); Ctrl+Tab, Ctrl+Shift+Tab,
  // Ctrl+PgDn and Ctrl+PgUp turn the pages of the tab control (in a form
  // without one Ctrl+Tab moves the focus as Tab does). Esc closes a modal
  // form (modal result mrCancel) and does nothing to any other; Enter
  // presses the focused control (a push button, a link), else the default
  // button, else nothing. Alt and an access key (or the key alone on a
  // control that takes no text) presses that button or check box, or puts
  // the focus into the field that label names. False when the key is not
  // for the form (a memo's Enter, an open drop-down list's Esc, a key of
  // the menu bar...).
  bool HandleDialogKey(const MSG& message) { return keys_.HandleDialogKey(message); }

  // The control that has the focus in this form, or that will get it when
  // the form is active again; null for none.
  HWND FocusedChild() const { return keys_.FocusedChild(); }
  // Gives `control` the focus now if the form is active, else once it is
  // active again.
  void FocusChild(HWND control) { keys_.FocusChild(control); }

  // The control of this form with that designer name (tab sheets included),
  // or null.
  Control* FindControl(std::wstring_view name) const;
  MenuItem* FindMenuItem(std::wstring_view name) const;
  // Whatever of this form has that designer name: the form itself, a control,
  // a tab sheet or a menu item; null if nothing has.
  Captioned* FindCaptioned(std::wstring_view name);

  // Runs when the form closes (before it is hidden).
  std::function<void()> OnClose;
  // Handles one message number of the form's own (drops, worker reports...).
  void OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);

  // Takes the palette's colours after it changed: the title bar, every
  // control, and a repaint of the whole window (hidden or not).
  void ApplyPalette();
  // Whether the title bar was asked to be dark (where the system can).
  bool TitleBarDark() const noexcept { return titleBarDark_; }

  FontCache& Fonts() noexcept { return fonts_; }
  // Every control of the form, in the order they were made.
  const std::vector<Control*>& Controls() const noexcept { return controls_; }

  // For the layer's own parts.
  void RegisterControl(Control& control);
  void UnregisterControl(Control& control);
  int NextControlId() noexcept { return nextControlId_++; }
  UINT_PTR RegisterTimer(Timer& timer);
  void UnregisterTimer(Timer& timer);
  void AttachMenu(MainMenu* menu);
  void UpdateHint(Control& control);
  // Shows as the default (the heavy border) the push button that has the
  // focus, else the focused field's own button, else the default buttons of
  // the form and of its pages.
  void UpdateDefaultLook(HWND focus) { keys_.UpdateDefaultLook(focus); }
  // Before `control` is disabled and after it is enabled again.
  void FocusLeaving(Control& control) { keys_.FocusLeaving(control); }
  void FocusMayReturn(Control& control) { keys_.FocusMayReturn(control); }

 protected:
  // Where ShowModal puts the window before it shows (again after a move to
  // a screen of another DPI): centred over `owner` unless a form knows
  // better.
  virtual void PlaceForModal(HWND owner) { CenterOver(owner); }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyClientSize() { sizing_.Apply(Dpi()); }
  void ChangeDpi(UINT dpi, const RECT* suggested);
  void ApplyIcons();
  void RemoveHint(Control& control);

  FormStyle style_;
  FontCache fonts_;
  std::vector<Control*> controls_;
  // The keyboard's rules and the window's size, over the controls above.
  FocusRules keys_;
  FormSizing sizing_;
  std::vector<Timer*> timers_;
  std::vector<std::pair<UINT, std::function<LRESULT(WPARAM, LPARAM)>>> handlers_;
  MainMenu* menu_ = nullptr;
  UniqueWindow tooltip_;
  const wchar_t* iconResource_ = nullptr;  // a name that lives as long as the form
  UniqueIcon bigIcon_;
  UniqueIcon smallIcon_;
  int nextControlId_ = 100;
  UINT_PTR nextTimerId_ = 1;
  int modalResult_ = mrNone;
  bool modal_ = false;
  bool closed_ = false;
  bool shownOnce_ = false;
  bool titleBarDark_ = false;
};

// The top-level form named `designerName` of another process (the running
// instance's main window, for a second start of the program); null when no
// other process shows or hides one.
HWND FindFormOfAnotherProcess(std::wstring_view designerName);

}  // namespace korvane::ui
