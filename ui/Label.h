// Static texts on their parent's background: the plain label, which sizes
// itself to its text unless given a fixed rectangle, and the link label.
#pragma once

#include <functional>
#include <string_view>

#include "ui/Control.h"

namespace korvane::ui {

class Label : public Control {
 public:
  // Sizes itself to the text at (left, top).
  Label(Container& parent, std::wstring name, int left, int top, std::wstring_view caption);
  // A fixed rectangle.
  Label(Container& parent, std::wstring name, const RECT& bounds, std::wstring_view caption);

  void SetCaption(std::wstring_view caption) override;
  // The palette's role of the text's colour (Text to begin with).
  void SetTextRole(Role role);
  Role TextRole() const noexcept { return textRole_; }
  void SetFont(const FontSpec& font);
  bool AutoSize() const noexcept { return autoSize_; }
  void ApplyDpi() override;

  // Names `field` (a control of the same parent): the caption's "&" marks
  // an access key, which puts the focus into the field. The label goes just
  // before the field in the order of the Tab key.
  void SetFocusControl(const Control& field);
  bool ShowsAccessKey() const noexcept { return accessKey_; }
  wchar_t AccessKey() const override { return accessKey_ ? AccessKeyOf(Caption()) : 0; }
  bool IsFieldLabel() const noexcept override { return accessKey_; }

  HBRUSH HandleCtlColor(HDC dc) override;

 protected:
  // Sizes itself to the text; `style` is added to the label's own.
  Label(Container& parent, std::wstring name, int left, int top, std::wstring_view caption,
        DWORD style);

 private:
  void FitToText();

  bool autoSize_;
  bool accessKey_ = false;
  Role textRole_ = Role::Text;
};

// A web address or command shown as a link: in the palette's link colour
// (navy in the light one), bold and underlined, with
// the hand pointer; a click runs OnClick. The Tab key stops at it, a dotted
// rectangle shows its focus, and Enter or Space runs OnClick too.
class LinkLabel : public Label {
 public:
  LinkLabel(Container& parent, std::wstring name, int left, int top, std::wstring_view caption);

  std::function<void()> OnClick;

  bool HandleCommand(WORD code) override;
  bool Press() override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace korvane::ui
