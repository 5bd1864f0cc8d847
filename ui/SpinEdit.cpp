#include "ui/SpinEdit.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cwctype>
#include <string>

#include "ui/Form.h"
#include "win32/Dpi.h"

namespace korvane::ui {

namespace {

// The text as a whole number, or `fallback` when it is none (or too big).
int ReadNumber(const std::wstring& text, int fallback) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
  if (at == text.size() || text.size() - at > 10) return fallback;
  long long number = 0;
  for (; at < text.size(); ++at) {
    if (!std::iswdigit(text[at])) return fallback;
    number = number * 10 + (text[at] - L'0');
  }
  if (negative) number = -number;
  if (number < INT_MIN || number > INT_MAX) return fallback;
  return static_cast<int>(number);
}

}  // namespace

SpinEdit::SpinEdit(Container& parent, std::wstring name, const RECT& bounds, int minValue,
                   int maxValue, int value)
    : Edit(parent, std::move(name), bounds),
      minValue_(minValue),
      maxValue_(std::max(minValue, maxValue)),
      lastRead_(Clamped(value)),
      arrows_(*this) {
  SetText(std::to_wstring(lastRead_));
  if (arrows_.Handle() == nullptr) return;
  // The arrows' own width, as the system made them for this DPI.
  const RECT placed = arrows_.BoundsRect();
  arrowsWidth_ = ::MulDiv(placed.right - placed.left, static_cast<int>(kDesignDpi),
                          static_cast<int>(OwnerForm().Dpi()));
  PlaceParts();
}

void SpinEdit::ApplyDpi() {
  Edit::ApplyDpi();
  PlaceParts();
}

void SpinEdit::PlaceParts() {
  if (arrows_.Handle() == nullptr) return;
  const RECT bounds = ScaleForDpi(DesignBounds(), OwnerForm().Dpi());
  const LONG width = std::min<LONG>(Scaled(arrowsWidth_), bounds.right - bounds.left);
  SetBounds(RECT{bounds.left, bounds.top, bounds.right - width, bounds.bottom});
  arrows_.SetBounds(RECT{bounds.right - width, bounds.top, bounds.right, bounds.bottom});
}

SpinEdit::~SpinEdit() = default;

int SpinEdit::Clamped(int value) const { return std::clamp(value, minValue_, maxValue_); }

int SpinEdit::Value() const { return ReadNumber(Text(), minValue_); }

void SpinEdit::SetValue(int value) { SetText(std::to_wstring(Clamped(value))); }

void SpinEdit::SetEnabled(bool enabled) {
  Edit::SetEnabled(enabled);
  arrows_.SetEnabled(enabled);
}

void SpinEdit::SetVisible(bool visible) {
  Edit::SetVisible(visible);
  arrows_.SetVisible(visible);
}

void SpinEdit::Step(int delta) {
  const int now = Value();
  const int next = Clamped(static_cast<int>(
      std::clamp<long long>(static_cast<long long>(now) + delta, INT_MIN, INT_MAX)));
  // A new number runs OnChange through the text's change; an arrow that
  // leaves the number as it was (at a bound) runs it here.
  SetValue(next);
  if (next == now && OnChange) OnChange();
}

void SpinEdit::Changed() {
  const int read = Value();
  if (read == lastRead_) return;
  lastRead_ = read;
  if (OnChange) OnChange();
}

bool SpinEdit::HandleCommand(WORD code) {
  switch (code) {
    case EN_CHANGE:
      Changed();
      return true;
    case EN_KILLFOCUS:
      // A number typed out of range goes to the nearer bound on leaving.
      if (Clamped(Value()) != Value()) SetValue(Value());
      return true;
    default:
      return false;
  }
}

SpinEdit::Arrows::Arrows(SpinEdit& field) : Control(field.Parent(), L""), field_(field) {
  CreateChild(UPDOWN_CLASSW, false, 0, UDS_ALIGNRIGHT | UDS_ARROWKEYS, RECT{0, 0, 0, 0});
  if (Handle() == nullptr) return;
  // The arrows never move a position of their own: each click is a step of
  // the field's number.
  ::SendMessageW(Handle(), UDM_SETRANGE32, 0, 2);
  ::SendMessageW(Handle(), UDM_SETPOS32, 0, 1);
  ::SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(field.Handle()), 0);
}

bool SpinEdit::Arrows::HandleNotify(const NMHDR& header, LRESULT& result) {
  if (header.code != UDN_DELTAPOS) return false;
  const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
  field_.Step(change.iDelta > 0 ? 1 : -1);
  result = TRUE;  // the arrows' own position stays
  return true;
}

}  // namespace korvane::ui
