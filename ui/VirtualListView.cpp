#include "ui/VirtualListView.h"

// Needs <windows.h> first.
#include <commctrl.h>

#include <algorithm>

namespace korvane::ui {

VirtualListView::VirtualListView(Container& parent, std::wstring name, const RECT& bounds)
    : ListView(parent, std::move(name), bounds, LVS_OWNERDATA) {}

void VirtualListView::SetRowCount(int count) {
  ::SendMessageW(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(count, 0)),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  Redraw();
}

void VirtualListView::Redraw() { ::InvalidateRect(Handle(), nullptr, FALSE); }

bool VirtualListView::CellCustomDraw(const NMHDR& header, LRESULT& result) {
  if (!OnCellColor) return false;
  // The list's own record, whose colours the handler may set.
  auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      result = CDRF_NOTIFYITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT:
      result = CDRF_NOTIFYSUBITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      // Every cell says its colour: one left from the cell before would
      // stay otherwise.
      const auto color = OnCellColor(static_cast<int>(draw.nmcd.dwItemSpec), draw.iSubItem);
      draw.clrText = color ? *color : ListView_GetTextColor(Handle());
      result = CDRF_NEWFONT;
      return true;
    }
    default:
      return false;
  }
}

bool VirtualListView::HandleNotify(const NMHDR& header, LRESULT& result) {
  if (header.code == NM_CUSTOMDRAW) {
    return CellCustomDraw(header, result) || ListView::HandleNotify(header, result);
  }
  if (header.code != LVN_GETDISPINFOW) return ListView::HandleNotify(header, result);
  // The list's own record, whose text buffer the handler fills.
  auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
  if ((info.item.mask & LVIF_TEXT) != 0 && info.item.pszText != nullptr &&
      info.item.cchTextMax > 0) {
    cell_.clear();
    if (OnCellText) OnCellText(info.item.iItem, info.item.iSubItem, cell_);
    const size_t room = static_cast<size_t>(info.item.cchTextMax) - 1;
    const size_t length = std::min(cell_.size(), room);
    std::copy_n(cell_.data(), length, info.item.pszText);
    info.item.pszText[length] = L'\0';
  }
  result = 0;
  return true;
}

}  // namespace korvane::ui
