// The keyboard and focus rules of a form, as in a dialog: the walk of the
// Tab key, the pages that Ctrl+Tab turns, access keys, the buttons that
// Enter presses, and the focus kept while the form is inactive or a control
// is disabled for a while. Each control says what it is to these rules
// (Control's IsPushButton, AccessKey, IsFieldLabel...).
#pragma once

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

namespace korvane::ui {

class Button;
class Control;
class Window;

class FocusRules {
 public:
  // The rules of the top-level window `form`, whose controls are
  // `controls` (in the order they were made); Esc, when no control takes
  // it, runs `escape`.
  FocusRules(const Window& form, const std::vector<Control*>& controls,
             std::function<void()> escape)
      : form_(form), controls_(controls), escape_(std::move(escape)) {}
  FocusRules(const FocusRules&) = delete;
  FocusRules& operator=(const FocusRules&) = delete;

  // The form's own default button, and a field's own (Form's
  // SetDefaultButton, SetDefaultButtonFor, DefaultButtonFor).
  void SetDefaultButton(Button* button);
  Button* DefaultButton() const noexcept { return defaultButton_; }
  void SetDefaultButtonFor(const Control& field, Button* button);
  Button* DefaultButtonFor(HWND focus) const;
  void UpdateDefaultLook(HWND focus);
  // DM_GETDEFID's answer: the identifier of the button Enter presses at
  // `focus`, or 0 for none.
  LRESULT DefaultId(HWND focus) const;

  // Form's HandleDialogKey.
  bool HandleDialogKey(const MSG& message);

  // The control focused when the form is first shown (null: the first stop
  // of the Tab key), and the focus given to it.
  void SetFirstFocus(HWND control) noexcept { firstFocus_ = control; }
  void FocusFirst();

  HWND FocusedChild() const;
  void FocusChild(HWND control);
  // Moves the focus as the Tab key does; `select` selects an edit field's
  // text, as a dialog does.
  void FocusNext(HWND from, bool previous);
  void FocusControl(HWND control, bool select);

  // Before `control` is disabled and after it is enabled again.
  void FocusLeaving(Control& control);
  void FocusMayReturn(Control& control);

  // Keeps the focus as the form goes inactive; gives it back as the form is
  // active again (false when there is none to give back).
  void SaveFocus();
  bool RestoreFocus();

  // `control` is going away.
  void Forget(const Control& control);

 private:
  // Turns the pages of the tab control that holds `from`, or of the form's
  // first one; false when the form has none.
  bool TurnPage(HWND from, int step);
  bool PressAccessKey(wchar_t key);
  // The button of the field that holds `focus` (SetDefaultButtonFor); null
  // for none.
  Button* FieldDefaultFor(HWND focus) const;
  HWND Root() const noexcept;

  const Window& form_;
  const std::vector<Control*>& controls_;
  std::function<void()> escape_;
  Button* defaultButton_ = nullptr;
  std::vector<std::pair<const Control*, Button*>> fieldDefaults_;
  // The focus moved on from a control being disabled: from, to.
  std::vector<std::pair<HWND, HWND>> movedFocus_;
  HWND focus_ = nullptr;
  HWND firstFocus_ = nullptr;
};

}  // namespace korvane::ui
