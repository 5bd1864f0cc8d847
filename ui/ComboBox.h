// A drop-down list: the user picks one of its items and cannot type.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/Control.h"

namespace korvane::ui {

class ComboBox : public Control {
 public:
  // `bounds` is the closed box; the list drops below it.
  ComboBox(Container& parent, std::wstring name, const RECT& bounds);

  void AddItem(std::wstring_view item);
  void ClearItems();
  int ItemCount() const;
  std::wstring Item(int index) const;
  // The selected item's index, or -1 when nothing is selected.
  int ItemIndex() const;
  // Selects from code (-1 for nothing); OnChange does not run.
  void SetItemIndex(int index);

  // Runs when the user picks another item than the one selected (the
  // system also reports picks of the same item; those are not changes).
  std::function<void()> OnChange;

  bool HandleCommand(WORD code) override;
  // An open list takes Enter and Esc itself, to close.
  bool WantsKey(UINT key) const override;
  void ApplyDpi() override;
  // The field colours of the dark palette, for the box and its open list.
  HBRUSH HandleCtlColor(HDC dc) override;
  void ApplyPalette() override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Makes room below the box for the open list.
  void SizeList();

  int lastIndex_ = -1;
};

}  // namespace korvane::ui
