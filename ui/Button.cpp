#include "ui/Button.h"

#include "ui/Form.h"

namespace korvane::ui {

Button::Button(Container& parent, std::wstring name, const RECT& bounds, std::wstring_view caption)
    : Control(parent, std::move(name)) {
  CreateChild(L"BUTTON", false, 0, BS_PUSHBUTTON | WS_TABSTOP, bounds, caption);
}

void Button::Click() {
  if (Handle() != nullptr) ::SendMessageW(Handle(), BM_CLICK, 0, 0);
}

void Button::ClickInPlace() {
  if (Handle() == nullptr || !Enabled()) return;
  ::SendMessageW(::GetParent(Handle()), WM_COMMAND,
                 MAKEWPARAM(::GetDlgCtrlID(Handle()), BN_CLICKED),
                 reinterpret_cast<LPARAM>(Handle()));
}

bool Button::Press() {
  Click();
  return true;
}

void Button::ShowAsDefault(bool isDefault) {
  if (Handle() == nullptr) return;
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_STYLE)) & BS_TYPEMASK;
  const DWORD wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  if (style != wanted) ::SendMessageW(Handle(), BM_SETSTYLE, wanted, TRUE);
}

bool Button::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  if (OnClick) OnClick();
  return true;
}

LRESULT Button::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Control::HandleMessage(message, wParam, lParam);
  // As in a dialog: the focused push button is the one Enter presses.
  if (message == WM_SETFOCUS) OwnerForm().UpdateDefaultLook(Handle());
  if (message == WM_KILLFOCUS) OwnerForm().UpdateDefaultLook(reinterpret_cast<HWND>(wParam));
  return result;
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
