#include "ui/Control.h"

#include "ui/Container.h"
#include "ui/DarkFrame.h"
#include "ui/Form.h"
#include "ui/Palette.h"
#include "win32/Dpi.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

Control::Control(Container& parent, std::wstring name)
    : Captioned(std::move(name)), parent_(parent), font_(parent.ChildFont()) {
  parent_.ContainerForm().RegisterControl(*this);
}

Control::~Control() {
  DestroyHandle();
  parent_.ContainerForm().UnregisterControl(*this);
}

Form& Control::OwnerForm() const noexcept { return parent_.ContainerForm(); }

RECT Control::BoundsRect() const {
  RECT r{};
  if (Handle() == nullptr) return r;
  ::GetWindowRect(Handle(), &r);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(Handle()), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Control::SetBounds(const RECT& bounds) {
  if (Handle() == nullptr) return;
  ::SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::ApplyDpi() {
  SetBounds(ScaleForDpi(designBounds_, OwnerForm().Dpi()));
  SetFont(font_);
}

int Control::Scaled(int value) const { return ScaleForDpi(value, OwnerForm().Dpi()); }

void Control::SetFont(const FontSpec& font) {
  font_ = font;
  if (Handle() != nullptr) {
    ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(OwnerForm().Fonts().Get(font)),
                   TRUE);
  }
}

void Control::SetHint(std::wstring_view hint) {
  Captioned::SetHint(hint);
  OwnerForm().UpdateHint(*this);
}

void Control::SetCursor(const wchar_t* systemCursor) {
  cursor_ = ::LoadCursorW(nullptr, systemCursor);
}

bool Control::WantsKey(UINT) const { return false; }

bool Control::Press() { return false; }

void Control::ShowAsDefault(bool) {}

HWND Control::TurnPage(int) { return nullptr; }

void Control::ForgetControl(const Control&) {}

void Control::SetEnabled(bool enabled) {
  if (!enabled && Enabled()) OwnerForm().FocusLeaving(*this);
  Window::SetEnabled(enabled);
  if (enabled) OwnerForm().FocusMayReturn(*this);
}

void Control::SetTabStop(bool tabStop) {
  if (Handle() == nullptr) return;
  const LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
  ::SetWindowLongPtrW(Handle(), GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

bool Control::HandleCommand(WORD) { return false; }

bool Control::HandleNotify(const NMHDR&, LRESULT&) { return false; }

HBRUSH Control::HandleCtlColor(HDC) { return nullptr; }

void Control::ApplyPalette() {}

HBRUSH Control::FieldCtlColor(HDC dc) {
  if (!Palette::DrawsOwnControls()) return nullptr;
  ::SetTextColor(dc, Palette::Color(Role::FieldText));
  ::SetBkColor(dc, Palette::Color(Role::Field));
  return Palette::Brush(Role::Field);
}

bool Control::WearDarkTheme(const wchar_t* darkClass) {
  return SetDarkControlTheme(Handle(), darkClass, Palette::DrawsOwnControls(), darkTheme_);
}

void Control::CreateChild(const wchar_t* className, bool ownClass, DWORD exStyle, DWORD style,
                          const RECT& bounds, std::wstring_view text) {
  const auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(OwnerForm().NextControlId()));
  // Each control a group of its own: the arrow keys never move the focus
  // from one control to the next (the Tab key does).
  style |= WS_CHILD | WS_VISIBLE | WS_GROUP;
  ownClass_ = ownClass;
  designBounds_ = bounds;
  const RECT placed = ScaleForDpi(bounds, OwnerForm().Dpi());
  if (ownClass) {
    CreateOwn(className, exStyle, style, placed, parent_.ContainerHandle(), id, text);
  } else {
    CreateSystem(className, exStyle, style, placed, parent_.ContainerHandle(), id, text);
  }
  SetDesignerName(Name());
  SetFont(font_);
}

HBRUSH Control::TransparentCtlColor(HDC dc, Role text) const {
  ::SetTextColor(dc, Palette::Color(text));
  ::SetBkColor(dc, parent_.BackgroundColor());
  return parent_.BackgroundBrush();
}

void Control::DrawFocusCue(HDC dc) const {
  if (Handle() == nullptr || ::GetFocus() != Handle()) return;
  if ((::SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0) return;
  RECT client{};
  ::GetClientRect(Handle(), &client);
  ::SetTextColor(dc, Palette::Color(Role::FieldText));
  ::SetBkColor(dc, Palette::Color(Role::Field));
  ::DrawFocusRect(dc, &client);
}

void Control::PaintDarkEdge() {
  const WindowDC window(Handle(), WindowDC::Area::Whole);
  if (!window) return;
  HDC dc = window.get();
  RECT edge{};
  ::GetWindowRect(Handle(), &edge);
  ::OffsetRect(&edge, -edge.left, -edge.top);
  // The sunken edge's two rings: a line round the field, then the field.
  ::FrameRect(dc, &edge, Palette::Brush(Role::ButtonFrame));
  ::InflateRect(&edge, -1, -1);
  ::FrameRect(dc, &edge, Palette::Brush(Role::Field));
}

LRESULT Control::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCPAINT && Palette::DrawsOwnControls() &&
      (::GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) {
    // The system draws the edge of a field light, whatever the palette.
    const LRESULT result = CallDefault(message, wParam, lParam);
    PaintDarkEdge();
    return result;
  }
  if (message == WM_SETCURSOR && cursor_ != nullptr && LOWORD(lParam) == HTCLIENT) {
    ::SetCursor(cursor_);
    return TRUE;
  }
  if (ownClass_ && message == WM_SETFONT) {
    ownClassFont_ = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0) ::InvalidateRect(Handle(), nullptr, TRUE);
    return 0;
  }
  if (ownClass_ && message == WM_GETFONT) return reinterpret_cast<LRESULT>(ownClassFont_);
  return CallDefault(message, wParam, lParam);
}

}  // namespace korvane::ui
