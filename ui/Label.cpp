#include "ui/Label.h"

#include "ui/Form.h"

namespace korvane::ui {

namespace {
constexpr DWORD kLabelStyle = SS_LEFT | SS_NOPREFIX;

constexpr COLORREF kLinkColor = RGB(0, 0, 128);
}  // namespace

Label::Label(Container& parent, std::wstring name, int left, int top, std::wstring_view caption)
    : Label(parent, std::move(name), left, top, caption, 0) {}

Label::Label(Container& parent, std::wstring name, int left, int top, std::wstring_view caption,
             DWORD style)
    : Control(parent, std::move(name)),
      autoSize_(true),
      textColor_(::GetSysColor(COLOR_WINDOWTEXT)) {
  CreateChild(L"STATIC", false, 0, kLabelStyle | style, Bounds(left, top, 1, 1), caption);
  FitToText();
}

Label::Label(Container& parent, std::wstring name, const RECT& bounds, std::wstring_view caption)
    : Control(parent, std::move(name)),
      autoSize_(false),
      textColor_(::GetSysColor(COLOR_WINDOWTEXT)) {
  CreateChild(L"STATIC", false, 0, kLabelStyle, bounds, caption);
}

void Label::SetCaption(std::wstring_view caption) {
  SetText(caption);
  FitToText();
  Repaint();
}

void Label::SetTextColor(COLORREF color) {
  textColor_ = color;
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

void Label::FitToText() {
  if (!autoSize_ || Handle() == nullptr) return;
  const SIZE size = MeasureText(OwnerForm().Fonts().Get(Font()), Text());
  const RECT r = BoundsRect();
  SetBounds(Bounds(r.left, r.top, size.cx, size.cy));
}

HBRUSH Label::HandleCtlColor(HDC dc) { return TransparentCtlColor(dc, textColor_); }

LinkLabel::LinkLabel(Container& parent, std::wstring name, int left, int top,
                     std::wstring_view caption)
    : Label(parent, std::move(name), left, top, caption, SS_NOTIFY) {
  SetFont(Font().WithBold().WithUnderline());
  SetTextColor(kLinkColor);
  SetCursor(IDC_HAND);
}

bool LinkLabel::HandleCommand(WORD code) {
  if (code != STN_CLICKED) return false;
  if (OnClick) OnClick();
  return true;
}

}  // namespace korvane::ui
