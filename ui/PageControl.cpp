#include "ui/PageControl.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Palette.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

namespace {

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

Button* PageControl::DefaultButtonWithin() const {
  const TabSheet* page = ActivePage();
  return page != nullptr ? page->DefaultButton() : nullptr;
}

HWND PageControl::TurnPage(int step) {
  const int count = PageCount();
  if (count == 0) return nullptr;
  SetActivePageIndex(((ActivePageIndex() + step) % count + count) % count);
  const TabSheet* page = ActivePage();
  return page != nullptr ? page->Handle() : nullptr;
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
  // The whole strip is painted again: a shorter caption moves the tabs after
  // it to the left, and where the last one ended nothing else repaints
  // (Wine's tab control invalidates only as far as its last tab ends now).
  RECT strip{};
  ::GetClientRect(Handle(), &strip);
  RECT pages = strip;
  TabCtrl_AdjustRect(Handle(), FALSE, &pages);
  strip.bottom = pages.top;
  ::InvalidateRect(Handle(), &strip, TRUE);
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

void PageControl::PaintDark(HDC dc) {
  RECT client{};
  ::GetClientRect(Handle(), &client);
  ::FillRect(dc, &client, Parent().BackgroundBrush());
  // The frame round the page.
  RECT page = PageRect();
  ::InflateRect(&page, Scaled(2), Scaled(2));
  ::FillRect(dc, &page, Palette::Brush(Role::Page));
  ::FrameRect(dc, &page, Palette::Brush(Role::ButtonFrame));
  SelectObjectGuard font(dc, OwnerForm().Fonts().Get(Font()));
  ::SetBkMode(dc, TRANSPARENT);
  const int active = ActivePageIndex();
  const bool hideFocus = (::SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
  for (int i = 0; i < PageCount(); ++i) {
    RECT tab{};
    if (!TabCtrl_GetItemRect(Handle(), i, &tab)) continue;
    const bool selected = i == active;
    // The chosen tab stands out from the row and joins its page.
    if (selected) ::InflateRect(&tab, Scaled(2), Scaled(2));
    ::FillRect(dc, &tab, Palette::Brush(selected ? Role::Page : Role::ButtonFace));
    ::FrameRect(dc, &tab, Palette::Brush(Role::ButtonFrame));
    if (selected) {
      RECT join{tab.left + 1, tab.bottom - 1, tab.right - 1, tab.bottom + 1};
      ::FillRect(dc, &join, Palette::Brush(Role::Page));
    }
    const std::wstring text = PageCaption(*pages_[static_cast<size_t>(i)]);
    ::SetTextColor(dc, Palette::Color(Enabled() ? Role::Text : Role::DisabledText));
    RECT label = tab;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | (hideFocus ? DT_HIDEPREFIX : 0));
    if (selected && ::GetFocus() == Handle() && !hideFocus) {
      ::InflateRect(&label, -Scaled(3), -Scaled(3));
      ::SetTextColor(dc, Palette::Color(Role::Text));
      ::SetBkColor(dc, Palette::Color(Role::Page));
      ::DrawFocusRect(dc, &label);
    }
  }
}

LRESULT PageControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (Palette::DrawsOwnControls()) {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // PaintDark covers every pixel
      case WM_PAINT: {
        PaintDC paint(Handle());
        PaintDark(paint.get());
        return 0;
      }
      case WM_PRINTCLIENT:
        PaintDark(reinterpret_cast<HDC>(wParam));
        return 0;
      default:
        break;
    }
  }
  return Control::HandleMessage(message, wParam, lParam);
}

TabSheet::TabSheet(PageControl& owner, std::wstring name, std::wstring_view caption)
    : Control(owner.Parent(), std::move(name)),
      Container(Role::Page, PageFont(owner)),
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

void TabSheet::ForgetControl(const Control& control) {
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
