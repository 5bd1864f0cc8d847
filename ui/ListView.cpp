#include "ui/ListView.h"

// Needs <windows.h> first.
#include <commctrl.h>

#include <string>
#include <vector>

namespace korvane::ui {

ListView::ListView(Container& parent, std::wstring name, const RECT& bounds)
    : Control(parent, std::move(name)) {
  CreateChild(WC_LISTVIEWW, false, WS_EX_CLIENTEDGE,
              WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, bounds);
  if (Handle() != nullptr) {
    ListView_SetExtendedListViewStyle(Handle(), LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  }
}

void ListView::AddColumn(std::wstring_view header, int width) {
  std::wstring text(header);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = text.data();
  column.cx = width;
  ::SendMessageW(Handle(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(ColumnCount()),
                 reinterpret_cast<LPARAM>(&column));
}

void ListView::SetColumnHeader(int column, std::wstring_view header) {
  std::wstring text(header);
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = text.data();
  ::SendMessageW(Handle(), LVM_SETCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&info));
}

int ListView::ColumnCount() const {
  const HWND header = ListView_GetHeader(Handle());
  return header == nullptr ? 0 : Header_GetItemCount(header);
}

std::wstring ListView::ColumnHeader(int column) const {
  std::vector<wchar_t> text(1024, L'\0');
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = text.data();
  info.cchTextMax = static_cast<int>(text.size());
  if (!::SendMessageW(Handle(), LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(&info))) {
    return {};
  }
  return text.data();
}

int ListView::AddRow(std::wstring_view text) {
  std::wstring copy(text);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = RowCount();
  item.pszText = copy.data();
  return static_cast<int>(
      ::SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListView::SetCell(int row, int column, std::wstring_view text) {
  std::wstring copy(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = copy.data();
  ::SendMessageW(Handle(), LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

std::wstring ListView::Cell(int row, int column) const {
  // The control copies at most the room it is given: grow until it fits.
  for (size_t room = 256;; room *= 4) {
    std::vector<wchar_t> text(room, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(room);
    const auto length = static_cast<size_t>(::SendMessageW(
        Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    if (length + 1 < room || room >= 65536) return std::wstring(text.data(), length);
  }
}

int ListView::RowCount() const {
  return static_cast<int>(::SendMessageW(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

void ListView::Clear() { ::SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0); }

void ListView::ShowRow(int row) {
  ::SendMessageW(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

}  // namespace korvane::ui
