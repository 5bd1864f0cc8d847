#include "ui/ListView.h"

// Needs <windows.h> first.
#include <commctrl.h>

#include <string>
#include <vector>

#include "ui/DarkFrame.h"
#include "ui/Form.h"
#include "ui/Palette.h"
#include "win32/Dpi.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

ListView::ListView(Container& parent, std::wstring name, const RECT& bounds)
    : ListView(parent, std::move(name), bounds, 0) {}

ListView::ListView(Container& parent, std::wstring name, const RECT& bounds, DWORD extraStyle)
    : Control(parent, std::move(name)), columnsDpi_(OwnerForm().Dpi()) {
  CreateChild(WC_LISTVIEWW, false, WS_EX_CLIENTEDGE,
              WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | extraStyle, bounds);
  if (Handle() != nullptr) {
    ListView_SetExtendedListViewStyle(Handle(), LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  }
  ApplyPalette();
}

void ListView::ApplyPalette() {
  if (Handle() == nullptr) return;
  const bool dark = Palette::DrawsOwnControls();
  // A list never coloured keeps the system's defaults untouched.
  if (dark || colored_) {
    ListView_SetBkColor(Handle(), Palette::Color(Role::Field));
    ListView_SetTextBkColor(Handle(), dark ? Palette::Color(Role::Field) : CLR_DEFAULT);
    ListView_SetTextColor(Handle(), Palette::Color(Role::FieldText));
    colored_ = true;
  }
  const bool themed = SetDarkControlTheme(Handle(), L"DarkMode_Explorer", dark, darkTheme_);
  if (HWND header = ListView_GetHeader(Handle()); header != nullptr && themed) {
    bool headerDark = darkTheme_;
    SetDarkControlTheme(header, L"DarkMode_ItemsView", dark, headerDark);
  }
}

bool ListView::HeaderCustomDraw(NMHDR& header, LRESULT& result) {
  if (!Palette::DrawsOwnControls() || darkTheme_) return false;
  auto& draw = reinterpret_cast<NMCUSTOMDRAW&>(header);
  switch (draw.dwDrawStage) {
    case CDDS_PREPAINT:
      result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      return true;
    case CDDS_ITEMPREPAINT: {
      RECT cell = draw.rc;
      ::FillRect(draw.hdc, &cell, Palette::Brush(Role::ButtonFace));
      RECT line{cell.right - 1, cell.top, cell.right, cell.bottom};
      ::FillRect(draw.hdc, &line, Palette::Brush(Role::ButtonFrame));
      wchar_t text[256] = {};
      HDITEMW item{};
      item.mask = HDI_TEXT;
      item.pszText = text;
      item.cchTextMax = static_cast<int>(std::size(text));
      Header_GetItem(draw.hdr.hwndFrom, static_cast<int>(draw.dwItemSpec), &item);
      SelectObjectGuard font(draw.hdc, OwnerForm().Fonts().Get(Font()));
      ::SetBkMode(draw.hdc, TRANSPARENT);
      ::SetTextColor(draw.hdc, Palette::Color(Role::Text));
      ::InflateRect(&cell, -Scaled(6), 0);
      ::DrawTextW(draw.hdc, text, -1, &cell,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      result = CDRF_SKIPDEFAULT;
      return true;
    }
    case CDDS_POSTPAINT: {
      // The strip right of the last column.
      RECT client{};
      ::GetClientRect(draw.hdr.hwndFrom, &client);
      const int count = Header_GetItemCount(draw.hdr.hwndFrom);
      RECT last{};
      if (count > 0) Header_GetItemRect(draw.hdr.hwndFrom, count - 1, &last);
      client.left = last.right;
      ::FillRect(draw.hdc, &client, Palette::Brush(Role::ButtonFace));
      result = CDRF_DODEFAULT;
      return true;
    }
    default:
      return false;
  }
}

LRESULT ListView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT result = 0;
    if (header != nullptr && header->code == NM_CUSTOMDRAW &&
        header->hwndFrom == ListView_GetHeader(Handle()) && HeaderCustomDraw(*header, result)) {
      return result;
    }
  }
  return Control::HandleMessage(message, wParam, lParam);
}

void ListView::AddColumn(std::wstring_view header, int width) {
  std::wstring text(header);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = text.data();
  column.cx = ScaleForDpi(width, columnsDpi_);
  ::SendMessageW(Handle(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(ColumnCount()),
                 reinterpret_cast<LPARAM>(&column));
}

int ListView::ColumnWidth(int column) const {
  return static_cast<int>(
      ::SendMessageW(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void ListView::ApplyDpi() {
  Control::ApplyDpi();
  const UINT dpi = OwnerForm().Dpi();
  if (Handle() == nullptr || dpi == columnsDpi_) return;
  for (int column = 0; column < ColumnCount(); ++column) {
    const int width =
        ::MulDiv(ColumnWidth(column), static_cast<int>(dpi), static_cast<int>(columnsDpi_));
    ::SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
  }
  columnsDpi_ = dpi;
}

int ListView::ColumnCount() const {
  const HWND header = ListView_GetHeader(Handle());
  return header == nullptr ? 0 : Header_GetItemCount(header);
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
