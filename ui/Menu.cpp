#include "ui/Menu.h"

#include <algorithm>

#include "ui/Form.h"

namespace korvane::ui {

MainMenu::MainMenu(Form& owner) : owner_(owner), bar_(::CreateMenu()) { owner_.AttachMenu(this); }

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
