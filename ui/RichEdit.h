// A read-only rich-text field (the system's RichEdit 4.1) that shows a
// Rich Text Format file.
#pragma once

#include <string>

#include "ui/Control.h"

namespace korvane::ui {

class RichEdit : public Control {
 public:
  // Both scroll bars, lines wrapped, no border; `bounds` is the whole field.
  RichEdit(Container& parent, std::wstring name, const RECT& bounds);

  // Replaces the text with the file's, read as Rich Text Format. False when
  // the file cannot be opened or read to its end; the field then keeps what
  // was read before the failure.
  bool LoadFromFile(const std::wstring& path);

  // The field colours of the palette for the page and all of the text.
  void ApplyPalette() override;

 private:
  bool colored_ = false;  // holds colours of the palette's, not the defaults
};

}  // namespace korvane::ui
