#include "ui/Label.h"

#include "ui/Form.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

namespace {
constexpr DWORD kLabelStyle = SS_LEFT | SS_NOPREFIX;
}  // namespace

Label::Label(Container& parent, std::wstring name, int left, int top, std::wstring_view caption)
    : Label(parent, std::move(name), left, top, caption, 0) {}

Label::Label(Container& parent, std::wstring name, int left, int top, std::wstring_view caption,
             DWORD style)
    : Control(parent, std::move(name)), autoSize_(true) {
  CreateChild(L"STATIC", false, 0, kLabelStyle | style, Bounds(left, top, 1, 1), caption);
  FitToText();
}

Label::Label(Container& parent, std::wstring name, const RECT& bounds, std::wstring_view caption)
    : Control(parent, std::move(name)), autoSize_(false) {
  CreateChild(L"STATIC", false, 0, kLabelStyle, bounds, caption);
}

void Label::SetCaption(std::wstring_view caption) {
  SetText(caption);
  FitToText();
  Repaint();
}

void Label::SetTextRole(Role role) {
  textRole_ = role;
  Repaint();
}

void Label::SetFont(const FontSpec& font) {
  Control::SetFont(font);
  FitToText();
}

void Label::ApplyDpi() {
  Control::ApplyDpi();
  FitToText();
}

void Label::SetFocusControl(const Control& field) {
  if (Handle() == nullptr || field.Handle() == nullptr) return;
  const LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
  ::SetWindowLongPtrW(Handle(), GWL_STYLE, style & ~static_cast<LONG_PTR>(SS_NOPREFIX));
  accessKey_ = true;
  // The dialog keys put the focus into the first control after the label
  // that takes it.
  HWND before = ::GetWindow(field.Handle(), GW_HWNDPREV);
  if (before != Handle()) {
    ::SetWindowPos(Handle(), before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  FitToText();
  Repaint();
}

void Label::FitToText() {
  if (!autoSize_ || Handle() == nullptr) return;
  const SIZE size = MeasureText(OwnerForm().Fonts().Get(Font()), Text(), accessKey_);
  const RECT r = BoundsRect();
  SetBounds(Bounds(r.left, r.top, size.cx, size.cy));
}

HBRUSH Label::HandleCtlColor(HDC dc) { return TransparentCtlColor(dc, textRole_); }

LinkLabel::LinkLabel(Container& parent, std::wstring name, int left, int top,
                     std::wstring_view caption)
    : Label(parent, std::move(name), left, top, caption, SS_NOTIFY | WS_TABSTOP) {
  SetFont(Font().WithBold().WithUnderline());
  SetTextRole(Role::Link);
  SetCursor(IDC_HAND);
}

bool LinkLabel::HandleCommand(WORD code) {
  if (code != STN_CLICKED) return false;
  if (OnClick) OnClick();
  return true;
}

bool LinkLabel::Press() {
  if (OnClick) OnClick();
  return true;
}

LRESULT LinkLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      ::InvalidateRect(Handle(), nullptr, TRUE);
      break;
    case WM_KEYDOWN:
      // Space as on a button; a key held down does not repeat the click.
      if (wParam == VK_SPACE && (lParam & (LPARAM{1} << 30)) == 0) {
        Press();
        return 0;
      }
      break;
    case WM_PAINT: {
      PaintDC paint(Handle());
      Label::HandleMessage(WM_PAINT, reinterpret_cast<WPARAM>(paint.get()), 0);
      DrawFocusCue(paint.get());
      return 0;
    }
    case WM_PRINTCLIENT: {
      const LRESULT result = Label::HandleMessage(message, wParam, lParam);
      DrawFocusCue(reinterpret_cast<HDC>(wParam));
      return result;
    }
    default:
      break;
  }
  return Label::HandleMessage(message, wParam, lParam);
}

}  // namespace korvane::ui
