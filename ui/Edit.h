// Single-line text fields and the multi-line memo. Neither has the system's
// default limit of 32,767 characters.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"

namespace korvane::ui {

class Edit : public Control {
 public:
  Edit(Container& parent, std::wstring name, const RECT& bounds, bool readOnly = false);

  bool ReadOnly() const;

  std::function<void()> OnChange;

  bool HandleCommand(WORD code) override;
  // The field colours of the dark palette (the system's in the others).
  HBRUSH HandleCtlColor(HDC dc) override;
  void ApplyPalette() override;

 protected:
  Edit(Container& parent, std::wstring name, const RECT& bounds, DWORD style, DWORD exStyle);
};

// Both scroll bars (lines are not wrapped) and a fixed-pitch font.
class Memo : public Edit {
 public:
  Memo(Container& parent, std::wstring name, const RECT& bounds);

  // Any face and size; the pitch stays fixed.
  void SetFont(const FontSpec& font);

  // Adds one line at the end (a line break goes before it unless the memo
  // is empty or already ends with one).
  void AppendLine(std::wstring_view line);
  // Adds the lines at the end in one edit, each ended by a line break (one
  // goes first if the text does not end with one). The cost grows with what
  // is added, not with what the memo already holds.
  void AddLines(std::span<const std::wstring> lines);

  // The lines of the text, split at line breaks; a text that ends with a
  // break has no empty line after it.
  int LineCount() const;
  std::vector<std::wstring> Lines() const;

  bool WantsKey(UINT key) const override;

 private:
  // True when the text is empty or ends with a line break.
  bool EndsWithBreak() const;
  void AppendText(const std::wstring& text);
};

}  // namespace korvane::ui
