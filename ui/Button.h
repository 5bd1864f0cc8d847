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

  std::function<void()> OnClick;

  bool HandleCommand(WORD code) override;
};

class CheckBox : public Control {
 public:
  CheckBox(Container& parent, std::wstring name, const RECT& bounds, std::wstring_view caption,
           bool checked);

  bool Checked() const;
  // Runs OnClick when, and only when, the state changes.
  void SetChecked(bool checked);

  std::function<void()> OnClick;

  bool HandleCommand(WORD code) override;
  HBRUSH HandleCtlColor(HDC dc) override;
};

}  // namespace korvane::ui
