// Push buttons and check boxes.
#pragma once

#include <functional>
#include <string_view>

#include "ui/Control.h"

namespace korvane::ui {

class Button : public Control {
 public:
  Button(Container& parent, std::wstring name, const RECT& bounds, std::wstring_view caption);

  // Clicks the button as the user does (a disabled button ignores it).
  void Click();
  bool Press() override;
  // Runs the click as Enter does for a dialog's default button: the focus
  // stays where it is (a disabled button does nothing).
  void ClickInPlace();

  // The heavy border of the button that Enter presses.
  bool IsPushButton() const noexcept override { return true; }
  void ShowAsDefault(bool isDefault) override;
  // The caption's "&" key presses the button.
  wchar_t AccessKey() const override { return AccessKeyOf(Caption()); }

  std::function<void()> OnClick;

  bool HandleCommand(WORD code) override;
  // In the dark palette the button is drawn here.
  bool HandleNotify(const NMHDR& header, LRESULT& result) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CheckBox : public Control {
 public:
  CheckBox(Container& parent, std::wstring name, const RECT& bounds, std::wstring_view caption,
           bool checked);

  bool Checked() const;
  // Runs OnClick when, and only when, the state changes.
  void SetChecked(bool checked);
  // The caption's "&" key clicks the check box.
  wchar_t AccessKey() const override { return AccessKeyOf(Caption()); }

  std::function<void()> OnClick;

  bool HandleCommand(WORD code) override;
  HBRUSH HandleCtlColor(HDC dc) override;
  // In the dark palette the check box is drawn here.
  bool HandleNotify(const NMHDR& header, LRESULT& result) override;
};

}  // namespace korvane::ui
