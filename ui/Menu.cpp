#include "ui/Menu.h"

#include <algorithm>

#include "ui/Form.h"
#include "ui/Palette.h"
#include "win32/Dpi.h"

namespace korvane::ui {

MainMenu::MainMenu(Form& owner) : owner_(owner), bar_(::CreateMenu()) {
  owner_.AttachMenu(this);
  ApplyPalette();
}

MainMenu::~MainMenu() {
  if (owner_.Handle() != nullptr && ::GetMenu(owner_.Handle()) == bar_.get()) {
    owner_.AttachMenu(nullptr);
  }
}

MenuItem* MainMenu::FindItem(std::wstring_view name) const {
  for (MenuItem* item : items_) {
    if (item->Name() == name) return item;
  }
  return nullptr;
}

bool MainMenu::Dispatch(UINT command) {
  for (MenuItem* item : items_) {
    if (item->Command() == command && item->SubMenu() == nullptr) {
      if (item->OnClick) item->OnClick();
      return true;
    }
  }
  return false;
}

UINT MainMenu::Register(MenuItem& item) {
  items_.push_back(&item);
  return nextCommand_++;
}

void MainMenu::Unregister(MenuItem& item) { std::erase(items_, &item); }

void MainMenu::Redraw() const {
  if (owner_.Handle() != nullptr) ::DrawMenuBar(owner_.Handle());
}

void MainMenu::ApplyPalette() {
  const bool dark = Palette::DrawsOwnControls();
  // A menu never made dark keeps the system's look untouched.
  if (!dark && !ownerDrawn_) return;
  ownerDrawn_ = dark;
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND | MIM_APPLYTOSUBMENUS;
  info.hbrBack = dark ? Palette::Brush(Role::Face) : nullptr;
  ::SetMenuInfo(bar_.get(), &info);
  for (const MenuItem* item : items_) Dress(*item);
  Redraw();
}

void MainMenu::Dress(const MenuItem& item) const {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  info.fType =
      (item.IsSeparator() ? MFT_SEPARATOR : MFT_STRING) | (ownerDrawn_ ? MFT_OWNERDRAW : 0);
  ::SetMenuItemInfoW(item.Container(), item.Command(), FALSE, &info);
  if (item.SubMenu() != nullptr) {
    // The title's menu on the same background as the bar.
    MENUINFO menu{};
    menu.cbSize = sizeof menu;
    menu.fMask = MIM_BACKGROUND;
    menu.hbrBack = ownerDrawn_ ? Palette::Brush(Role::Face) : nullptr;
    ::SetMenuInfo(item.SubMenu(), &menu);
  }
}

MenuItem* MainMenu::ItemOf(UINT command) const {
  for (MenuItem* item : items_) {
    if (item->Command() == command) return item;
  }
  return nullptr;
}

HFONT MainMenu::MenuFont() {
  const UINT dpi = owner_.Dpi();
  if (font_ && fontDpi_ == dpi) return font_.get();
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  }
  // The system's menu font, given for the screen's DPI, at the window's.
  metrics.lfMenuFont.lfHeight =
      ::MulDiv(metrics.lfMenuFont.lfHeight, static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
  font_.reset(::CreateFontIndirectW(&metrics.lfMenuFont));
  fontDpi_ = dpi;
  return font_ ? font_.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

bool MainMenu::Measure(MEASUREITEMSTRUCT& measure) {
  if (measure.CtlType != ODT_MENU) return false;
  const MenuItem* item = ItemOf(measure.itemID);
  if (item == nullptr) return false;
  if (item->IsSeparator()) {
    measure.itemWidth = 1;
    measure.itemHeight = static_cast<UINT>(owner_.Scaled(7));
    return true;
  }
  const WindowDC window(owner_.Handle());
  if (!window) return false;
  HDC dc = window.get();
  SelectObjectGuard font(dc, MenuFont());
  const std::wstring text = item->Caption();
  RECT extent{};
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_SINGLELINE | DT_CALCRECT);
  // A title of the bar has a little room each side; an item of a menu the
  // room of a check mark on the left and of an arrow on the right.
  const bool title = item->SubMenu() != nullptr;
  measure.itemWidth = static_cast<UINT>(extent.right + owner_.Scaled(title ? 4 : 40));
  measure.itemHeight = static_cast<UINT>(extent.bottom + owner_.Scaled(title ? 0 : 6));
  return true;
}

bool MainMenu::Draw(const DRAWITEMSTRUCT& draw) {
  if (draw.CtlType != ODT_MENU) return false;
  const MenuItem* item = ItemOf(draw.itemID);
  if (item == nullptr) return false;
  HDC dc = draw.hDC;
  RECT area = draw.rcItem;
  const bool chosen = (draw.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
  const bool disabled = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  ::FillRect(dc, &area, Palette::Brush(chosen && !disabled ? Role::ButtonFace : Role::Face));
  if (item->IsSeparator()) {
    const LONG middle = (area.top + area.bottom) / 2;
    RECT line{area.left + owner_.Scaled(4), middle, area.right - owner_.Scaled(4), middle + 1};
    ::FillRect(dc, &line, Palette::Brush(Role::ButtonFrame));
    return true;
  }
  SelectObjectGuard font(dc, MenuFont());
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, Palette::Color(disabled ? Role::DisabledText : Role::Text));
  const bool title = item->SubMenu() != nullptr;
  if (!title) area.left += owner_.Scaled(20);
  UINT format = DT_SINGLELINE | DT_VCENTER | (title ? DT_CENTER : DT_LEFT);
  if ((draw.itemState & ODS_NOACCEL) != 0) format |= DT_HIDEPREFIX;
  const std::wstring text = item->Caption();
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
  return true;
}

void MainMenu::PaintBarEnd() const {
  HWND window = owner_.Handle();
  MENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  const int count = ::GetMenuItemCount(bar_.get());
  RECT last{};
  if (!ownerDrawn_ || window == nullptr || count <= 0 ||
      !::GetMenuBarInfo(window, OBJID_MENU, 0, &bar) ||
      !::GetMenuItemRect(window, bar_.get(), static_cast<UINT>(count - 1), &last)) {
    return;
  }
  RECT frame{};
  ::GetWindowRect(window, &frame);
  // The bar's rectangle (with a wrapped bar, its last row) in the window's
  // coordinates, from the end of the last title.
  RECT rest{last.right, last.top, bar.rcBar.right, last.bottom};
  ::OffsetRect(&rest, -frame.left, -frame.top);
  const WindowDC dc(window, WindowDC::Area::Whole);
  if (dc) ::FillRect(dc.get(), &rest, Palette::Brush(Role::Face));
}

LRESULT MainMenu::MenuChar(wchar_t key, HMENU menu) const {
  ::CharUpperBuffW(&key, 1);
  const int count = ::GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    HMENU sub = ::GetSubMenu(menu, position);
    const UINT command = ::GetMenuItemID(menu, position);
    for (const MenuItem* item : items_) {
      if (item->Container() != menu || item->IsSeparator()) continue;
      const bool here = sub != nullptr ? item->SubMenu() == sub : item->Command() == command;
      if (here && AccessKeyOf(item->Caption()) == key) {
        return MAKELRESULT(position, MNC_EXECUTE);
      }
    }
  }
  return MAKELRESULT(0, MNC_IGNORE);
}

MenuItem::MenuItem(MainMenu& menu, std::wstring name, std::wstring_view caption)
    : Captioned(std::move(name)),
      menu_(menu),
      container_(menu.Handle()),
      subMenu_(::CreatePopupMenu()),
      command_(menu.Register(*this)),
      separator_(false) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
  std::wstring text(caption);
  info.dwTypeData = text.data();
  info.hSubMenu = subMenu_;
  info.wID = command_;
  const int count = ::GetMenuItemCount(container_);
  if (!::InsertMenuItemW(container_, static_cast<UINT>(std::max(count, 0)), TRUE, &info)) {
    // Not inserted, so still ours to free.
    ::DestroyMenu(subMenu_);
    subMenu_ = nullptr;
  }
  if (menu_.OwnerDrawn()) menu_.Dress(*this);
  menu_.Redraw();
}

MenuItem::MenuItem(MenuItem& parent, std::wstring name, std::wstring_view caption)
    : Captioned(std::move(name)),
      menu_(parent.menu_),
      container_(parent.SubMenu()),
      command_(menu_.Register(*this)),
      separator_(caption == L"-") {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_FTYPE | (separator_ ? 0 : MIIM_STRING);
  info.fType = separator_ ? MFT_SEPARATOR : MFT_STRING;
  std::wstring text(caption);
  info.dwTypeData = text.data();
  info.wID = command_;
  const int count = ::GetMenuItemCount(container_);
  ::InsertMenuItemW(container_, static_cast<UINT>(std::max(count, 0)), TRUE, &info);
  if (menu_.OwnerDrawn()) menu_.Dress(*this);
}

MenuItem::~MenuItem() { menu_.Unregister(*this); }

std::wstring MenuItem::Caption() const {
  if (separator_) return L"-";
  // The length first, then the text: a caption may be of any length.
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  if (!::GetMenuItemInfoW(container_, command_, FALSE, &info)) return {};
  std::wstring text(static_cast<size_t>(info.cch) + 1, L'\0');
  info.dwTypeData = text.data();
  info.cch = static_cast<UINT>(text.size());
  if (!::GetMenuItemInfoW(container_, command_, FALSE, &info)) return {};
  text.resize(info.cch);
  return text;
}

void MenuItem::SetCaption(std::wstring_view caption) {
  if (separator_) return;
  std::wstring text(caption);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text.data();
  ::SetMenuItemInfoW(container_, command_, FALSE, &info);
  menu_.Redraw();
}

}  // namespace korvane::ui
