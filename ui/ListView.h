// A list in report view: columns with headers, one row per item, whole rows
// selected. The rows are the program's; the user only looks and selects.
#pragma once

#include <string>
#include <string_view>

#include "ui/Control.h"

namespace korvane::ui {

class ListView : public Control {
 public:
  ListView(Container& parent, std::wstring name, const RECT& bounds);

  // Adds a column at the right end, `width` pixels wide.
  void AddColumn(std::wstring_view header, int width);
  void SetColumnHeader(int column, std::wstring_view header);
  int ColumnCount() const;
  std::wstring ColumnHeader(int column) const;

  // Adds a row at the end with the text of its first column; its index.
  int AddRow(std::wstring_view text);
  void SetCell(int row, int column, std::wstring_view text);
  std::wstring Cell(int row, int column) const;
  int RowCount() const;
  void Clear();
  // Scrolls the list so that the row is in sight.
  void ShowRow(int row);

  // The field colours of the palette; in the dark one the column headers
  // are drawn here, where the system has no dark list of its own.
  void ApplyPalette() override;

 protected:
  // With `extraStyle` added to the list's styles (LVS_OWNERDATA).
  ListView(Container& parent, std::wstring name, const RECT& bounds, DWORD extraStyle);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool HeaderCustomDraw(NMHDR& header, LRESULT& result);

  bool colored_ = false;  // holds colours of the palette's, not the defaults
  bool darkTheme_ = false;
};

}  // namespace korvane::ui
