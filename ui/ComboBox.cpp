#include "ui/ComboBox.h"

namespace korvane::ui {

namespace {

// Items the open list shows before it scrolls.
constexpr int kDroppedItems = 8;

}  // namespace

ComboBox::ComboBox(Container& parent, std::wstring name, const RECT& bounds)
    : Control(parent, std::move(name)) {
  CreateChild(L"COMBOBOX", false, 0, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, bounds);
  SizeList();
  ApplyPalette();
}

HBRUSH ComboBox::HandleCtlColor(HDC dc) { return FieldCtlColor(dc); }

void ComboBox::ApplyPalette() { WearDarkTheme(L"DarkMode_CFD"); }

LRESULT ComboBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The open list asks the box for its colours before the box asks its parent.
  if (message == WM_CTLCOLORLISTBOX) {
    if (HBRUSH brush = FieldCtlColor(reinterpret_cast<HDC>(wParam))) {
      return reinterpret_cast<LRESULT>(brush);
    }
  }
  return Control::HandleMessage(message, wParam, lParam);
}

void ComboBox::ApplyDpi() {
  Control::ApplyDpi();
  SizeList();
}

void ComboBox::SizeList() {
  if (Handle() == nullptr) return;
  // The window's height includes the open list.
  const RECT box = DesignBounds();
  const auto itemHeight = static_cast<int>(::SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
  ::SetWindowPos(Handle(), nullptr, 0, 0, Scaled(box.right - box.left),
                 Scaled(box.bottom - box.top) + kDroppedItems * itemHeight + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBox::AddItem(std::wstring_view item) {
  if (Handle() == nullptr) return;
  const std::wstring copy(item);
  ::SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

void ComboBox::ClearItems() {
  if (Handle() != nullptr) ::SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  lastIndex_ = -1;
}

int ComboBox::ItemCount() const {
  if (Handle() == nullptr) return 0;
  const auto count = ::SendMessageW(Handle(), CB_GETCOUNT, 0, 0);
  return count == CB_ERR ? 0 : static_cast<int>(count);
}

std::wstring ComboBox::Item(int index) const {
  if (index < 0 || index >= ItemCount()) return {};
  const auto length = ::SendMessageW(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const auto got = ::SendMessageW(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(text.data()));
  text.resize(got == CB_ERR ? 0 : static_cast<size_t>(got));
  return text;
}

int ComboBox::ItemIndex() const {
  if (Handle() == nullptr) return -1;
  const auto index = ::SendMessageW(Handle(), CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void ComboBox::SetItemIndex(int index) {
  if (Handle() == nullptr) return;
  if (index < -1 || index >= ItemCount()) index = -1;
  ::SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  lastIndex_ = ItemIndex();
}

bool ComboBox::HandleCommand(WORD code) {
  if (code != CBN_SELCHANGE) return false;
  const int index = ItemIndex();
  if (index == lastIndex_) return true;
  lastIndex_ = index;
  if (OnChange) OnChange();
  return true;
}

bool ComboBox::WantsKey(UINT) const {
  return Handle() != nullptr && ::SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != FALSE;
}

}  // namespace korvane::ui
