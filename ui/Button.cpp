#include "ui/Button.h"

namespace korvane::ui {

Button::Button(Container& parent, std::wstring name, const RECT& bounds, std::wstring_view caption)
    : Control(parent, std::move(name)) {
  CreateChild(L"BUTTON", false, 0, BS_PUSHBUTTON | WS_TABSTOP, bounds, caption);
}

void Button::Click() {
  if (Handle() != nullptr) ::SendMessageW(Handle(), BM_CLICK, 0, 0);
}

bool Button::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  if (OnClick) OnClick();
  return true;
}

CheckBox::CheckBox(Container& parent, std::wstring name, const RECT& bounds,
                   std::wstring_view caption, bool checked)
    : Control(parent, std::move(name)) {
  CreateChild(L"BUTTON", false, 0, BS_AUTOCHECKBOX | WS_TABSTOP, bounds, caption);
  if (Handle() != nullptr && checked) ::SendMessageW(Handle(), BM_SETCHECK, BST_CHECKED, 0);
}

bool CheckBox::Checked() const {
  return Handle() != nullptr && ::SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked) {
  if (Handle() == nullptr || Checked() == checked) return;
  ::SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (OnClick) OnClick();
}

bool CheckBox::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  if (OnClick) OnClick();
  return true;
}

HBRUSH CheckBox::HandleCtlColor(HDC dc) {
  return TransparentCtlColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
}

}  // namespace korvane::ui
