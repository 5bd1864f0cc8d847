// Single-line text fields and the multi-line memo. Neither has the system's
// default limit of 32,767 characters.
#pragma once

#include <functional>
#include <string_view>

#include "ui/Control.h"

namespace korvane::ui {

class Edit : public Control {
 public:
  Edit(Container& parent, std::wstring name, const RECT& bounds, bool readOnly = false);

  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  std::function<void()> OnChange;

  bool HandleCommand(WORD code) override;

 protected:
  Edit(Container& parent, std::wstring name, const RECT& bounds, DWORD style, DWORD exStyle);
};

class Memo : public Edit {
 public:
  Memo(Container& parent, std::wstring name, const RECT& bounds);

  // Adds one line at the end (a line break goes before it unless the memo
  // is empty or already ends with one).
  void AppendLine(std::wstring_view line);
};

}  // namespace korvane::ui
