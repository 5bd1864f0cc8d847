// A list in report view whose rows the program keeps itself (LVS_OWNERDATA):
// the list holds only their number and asks for the text of each cell it
// draws (LVN_GETDISPINFO), so that any number of rows costs the list nothing
// and rows are added or changed without a message per row.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/ListView.h"

namespace korvane::ui {

class VirtualListView : public ListView {
 public:
  VirtualListView(Container& parent, std::wstring name, const RECT& bounds);

  // Gives the text of a cell into `text` (empty on entry), when the list
  // draws the cell or is asked for its text (LVM_GETITEMTEXT).
  std::function<void(int row, int column, std::wstring& text)> OnCellText;
  // The colour of a cell's text when it has one of its own (none: the
  // list's own), asked as the list draws the cell (NM_CUSTOMDRAW).
  std::function<std::optional<COLORREF>(int row, int column)> OnCellColor;

  // Sets the number of rows, keeping the scroll position; the rows in sight
  // are drawn again.
  void SetRowCount(int count);
  // Draws the rows in sight again (their texts changed).
  void Redraw();

  bool HandleNotify(const NMHDR& header, LRESULT& result) override;

 private:
  bool CellCustomDraw(const NMHDR& header, LRESULT& result);

  std::wstring cell_;
};

}  // namespace korvane::ui
