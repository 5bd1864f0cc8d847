#include "ui/Button.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "ui/Form.h"
#include "ui/Palette.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

namespace {

void Fill(HDC dc, const RECT& area, Role role) { ::FillRect(dc, &area, Palette::Brush(role)); }

void Frame(HDC dc, const RECT& area, Role role) { ::FrameRect(dc, &area, Palette::Brush(role)); }

// The caption as the system shows it: access keys underlined only once the
// keyboard is in use.
void DrawCaption(HDC dc, const Control& control, RECT area, UINT format) {
  const std::wstring text = control.Text();
  if ((::SendMessageW(control.Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0) {
    format |= DT_HIDEPREFIX;
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, Palette::Color(control.Enabled() ? Role::Text : Role::DisabledText));
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_SINGLELINE);
}

bool ShowsFocus(const Control& control, UINT itemState) {
  return (itemState & CDIS_FOCUS) != 0 &&
         (::SendMessageW(control.Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

void DrawFocus(HDC dc, const RECT& area) {
  ::SetTextColor(dc, Palette::Color(Role::Text));
  ::SetBkColor(dc, Palette::Color(Role::Face));
  ::DrawFocusRect(dc, &area);
}

// Whether a custom-draw notification is one the dark palette paints itself,
// all of the control at once: the visual style would draw the text dark on
// dark (it takes no text colour from WM_CTLCOLORBTN).
bool PaintsItself(const NMHDR& header) {
  if (header.code != NM_CUSTOMDRAW || !Palette::DrawsOwnControls()) return false;
  const DWORD stage = reinterpret_cast<const NMCUSTOMDRAW&>(header).dwDrawStage;
  return stage == CDDS_PREERASE || stage == CDDS_PREPAINT;
}

}  // namespace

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

bool Button::HandleNotify(const NMHDR& header, LRESULT& result) {
  if (!PaintsItself(header)) return false;
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  HDC dc = draw.hdc;
  RECT body = draw.rc;
  Fill(dc, body, Parent().BackgroundRole());
  const bool pressed = (draw.uItemState & CDIS_SELECTED) != 0;
  const bool isDefault =
      (::GetWindowLongPtrW(Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  Fill(dc, body, pressed ? Role::Highlight : Role::ButtonFace);
  Frame(dc, body, Role::ButtonFrame);
  if (isDefault) {
    // The heavy border of the button Enter presses, in the link colour.
    RECT inner = body;
    ::InflateRect(&inner, -1, -1);
    Frame(dc, inner, Role::Link);
  }
  SelectObjectGuard font(dc, OwnerForm().Fonts().Get(Font()));
  RECT text = body;
  if (pressed) ::OffsetRect(&text, 1, 1);
  DrawCaption(dc, *this, text, DT_CENTER | DT_VCENTER);
  if (ShowsFocus(*this, draw.uItemState)) {
    RECT cue = body;
    ::InflateRect(&cue, -Scaled(3), -Scaled(3));
    DrawFocus(dc, cue);
  }
  result = CDRF_SKIPDEFAULT;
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

HBRUSH CheckBox::HandleCtlColor(HDC dc) { return TransparentCtlColor(dc, Role::Text); }

bool CheckBox::HandleNotify(const NMHDR& header, LRESULT& result) {
  if (!PaintsItself(header)) return false;
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  HDC dc = draw.hdc;
  const RECT all = draw.rc;
  Fill(dc, all, Parent().BackgroundRole());
  // The box: 13 pixels at 96 DPI, at the left, in the middle of the height.
  const int side = Scaled(13);
  const int top = all.top + (all.bottom - all.top - side) / 2;
  const RECT box{all.left, top, all.left + side, top + side};
  Fill(dc, box, Role::Field);
  Frame(dc, box, (draw.uItemState & CDIS_HOT) != 0 ? Role::Link : Role::ButtonFrame);
  if (Checked()) {
    // A tick of two strokes, two pixels thick at 96 DPI.
    UniquePen pen(::CreatePen(PS_SOLID, std::max(1, Scaled(2)),
                              Palette::Color(Enabled() ? Role::FieldText : Role::DisabledText)));
    SelectObjectGuard select(dc, pen.get());
    const POINT tick[] = {{box.left + side * 3 / 13, box.top + side * 7 / 13},
                          {box.left + side * 5 / 13, box.top + side * 9 / 13},
                          {box.left + side * 10 / 13, box.top + side * 4 / 13}};
    ::Polyline(dc, tick, 3);
  }
  SelectObjectGuard font(dc, OwnerForm().Fonts().Get(Font()));
  RECT text{box.right + Scaled(4), all.top, all.right, all.bottom};
  DrawCaption(dc, *this, text, DT_LEFT | DT_VCENTER);
  if (ShowsFocus(*this, draw.uItemState)) {
    RECT measured = text;
    const std::wstring caption = Text();
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured,
                DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    RECT cue{text.left - 1, top - 1, std::min<LONG>(text.right, measured.right + 1),
             std::min<LONG>(all.bottom, top + side + 1)};
    DrawFocus(dc, cue);
  }
  result = CDRF_SKIPDEFAULT;
  return true;
}

}  // namespace korvane::ui
