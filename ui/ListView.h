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

  // Adds a column at the right end, `width` 96-DPI pixels wide (at the
  // window's DPI).
  void AddColumn(std::wstring_view header, int width);
  // The column's width in the window's own pixels.
  int ColumnWidth(int column) const;
  int ColumnCount() const;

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
  // The columns keep their widths (the user's too) at the new DPI.
  void ApplyDpi() override;

 protected:
  // With `extraStyle` added to the list's styles (LVS_OWNERDATA).
  ListView(Container& parent, std::wstring name, const RECT& bounds, DWORD extraStyle);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool HeaderCustomDraw(NMHDR& header, LRESULT& result);

  UINT columnsDpi_;       // the DPI the columns' widths are for
  bool colored_ = false;  // holds colours of the palette's, not the defaults
  bool darkTheme_ = false;
};

}  // namespace korvane::ui
