#include "ui/PageControl.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"

namespace korvane::ui {

namespace {

// The page wears the colour of the tab body: white under visual styles,
// the dialog colour without them.
int PageColor() { return ::IsAppThemed() ? COLOR_WINDOW : COLOR_BTNFACE; }

// The tab control is the page's parent, so the page takes its font from the
// tab control's own parent.
const FontSpec& PageFont(PageControl& owner) { return owner.Parent().ChildFont(); }

}  // namespace

PageControl::PageControl(Container& parent, std::wstring name, const RECT& bounds, int tabHeight)
    : Control(parent, std::move(name)), tabHeight_(tabHeight) {
  CreateChild(WC_TABCONTROLW, false, WS_EX_CONTROLPARENT,
              TCS_MULTILINE | TCS_TABS | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP, bounds);
  if (Handle() != nullptr) TabCtrl_SetItemSize(Handle(), 0, Scaled(tabHeight_));
}

void PageControl::ApplyDpi() {
  Control::ApplyDpi();
  if (Handle() == nullptr) return;
  TabCtrl_SetItemSize(Handle(), 0, Scaled(tabHeight_));
  LayOutPages();
}

PageControl::~PageControl() { DestroyHandle(); }

int PageControl::ActivePageIndex() const {
  return Handle() != nullptr ? TabCtrl_GetCurSel(Handle()) : -1;
}

TabSheet* PageControl::ActivePage() const {
  const int index = ActivePageIndex();
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

void PageControl::SetActivePageIndex(int index) {
  if (Handle() == nullptr || index < 0 || index >= PageCount()) return;
  const bool changed = index != ActivePageIndex();
  TabCtrl_SetCurSel(Handle(), index);
  ShowActivePage();
  if (changed && OnChange) OnChange();
}

int PageControl::IndexOf(const TabSheet& page) const {
  auto it = std::find(pages_.begin(), pages_.end(), &page);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

bool PageControl::HandleNotify(const NMHDR& header, LRESULT& result) {
  if (header.code == TCN_SELCHANGE) {
    ShowActivePage();
    if (OnChange) OnChange();
    result = 0;
    return true;
  }
  return false;
}

void PageControl::AddPage(TabSheet& page, std::wstring_view caption) {
  std::wstring text(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  const int index = PageCount();
  pages_.push_back(&page);
  if (Handle() != nullptr) TabCtrl_InsertItem(Handle(), index, &item);
}

void PageControl::RemovePage(TabSheet& page) {
  const int index = IndexOf(page);
  if (index < 0) return;
  pages_.erase(pages_.begin() + index);
  if (Handle() != nullptr) TabCtrl_DeleteItem(Handle(), index);
}

void PageControl::SetPageCaption(const TabSheet& page, std::wstring_view caption) {
  const int index = IndexOf(page);
  if (index < 0 || Handle() == nullptr) return;
  std::wstring text(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  TabCtrl_SetItem(Handle(), index, &item);
  // More or fewer rows of tabs move the pages.
  LayOutPages();
}

std::wstring PageControl::PageCaption(const TabSheet& page) const {
  const int index = IndexOf(page);
  if (index < 0 || Handle() == nullptr) return {};
  wchar_t buffer[256] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = static_cast<int>(std::size(buffer));
  TabCtrl_GetItem(Handle(), index, &item);
  return buffer;
}

RECT PageControl::PageRect() const {
  RECT r{};
  ::GetClientRect(Handle(), &r);
  TabCtrl_AdjustRect(Handle(), FALSE, &r);
  return r;
}

void PageControl::LayOutPages() {
  if (Handle() == nullptr) return;
  const RECT r = PageRect();
  for (TabSheet* page : pages_) page->SetBounds(r);
}

void PageControl::ShowActivePage() {
  const int active = ActivePageIndex();
  for (int i = 0; i < PageCount(); ++i) {
    if (i == active) continue;
    pages_[static_cast<size_t>(i)]->SetVisible(false);
  }
  if (TabSheet* page = ActivePage()) {
    ::SetWindowPos(page->Handle(), HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  }
}

TabSheet::TabSheet(PageControl& owner, std::wstring name, std::wstring_view caption)
    : Control(owner.Parent(), std::move(name)),
      Container(PageColor(), PageFont(owner)),
      owner_(owner) {
  owner_.AddPage(*this, caption);
  // A child of the tab control, on the rectangle below the tabs; hidden until
  // it is the active page.
  const auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(OwnerForm().NextControlId()));
  CreateOwn(L"Korvane.TabSheet", WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, RECT{0, 0, 1, 1},
            owner_.Handle(), id);
  SetDesignerName(Name());
  SetFont(PageFont(owner));
  owner_.LayOutPages();
  if (owner_.ActivePageIndex() < 0) owner_.SetActivePageIndex(0);
  owner_.ShowActivePage();
}

void TabSheet::ApplyDpi() {
  SetFont(Font());
  owner_.LayOutPages();
}

void TabSheet::SetDefaultButton(Button* button) {
  defaultButton_ = button;
  OwnerForm().UpdateDefaultLook(::GetFocus());
}

void TabSheet::ForgetDefault(const Control& control) {
  if (defaultButton_ != nullptr && static_cast<const Control*>(defaultButton_) == &control) {
    defaultButton_ = nullptr;
  }
}

TabSheet::~TabSheet() {
  DestroyHandle();
  owner_.RemovePage(*this);
}

LRESULT TabSheet::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleContainerMessage(message, wParam, lParam, result)) return result;
  return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace korvane::ui
