// The menu bar of a form and its items. Items are made in the order they
// appear; an item whose caption is "-" is a separator. In the dark palette
// the bar and its menus are drawn here (owner-drawn items on a dark
// background), since the system draws menus light whatever the palette.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Captioned.h"
#include "win32/GdiHandles.h"

namespace korvane::ui {

class Form;
class MenuItem;

class MainMenu {
 public:
  // Becomes the form's menu bar.
  explicit MainMenu(Form& owner);
  ~MainMenu();
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;

  HMENU Handle() const noexcept { return bar_.get(); }
  MenuItem* FindItem(std::wstring_view name) const;

  // For Form and MenuItem.
  bool Dispatch(UINT command);
  UINT Register(MenuItem& item);
  void Unregister(MenuItem& item);
  void Redraw() const;
  // Takes the palette's colours: drawn here in the dark palette, by the
  // system in the others.
  void ApplyPalette();
  bool OwnerDrawn() const noexcept { return ownerDrawn_; }
  // WM_MEASUREITEM and WM_DRAWITEM of an owner-drawn item; false for any
  // other.
  bool Measure(MEASUREITEMSTRUCT& measure);
  bool Draw(const DRAWITEMSTRUCT& draw);
  // WM_MENUCHAR: the item of `menu` whose access key is `key`, as the system
  // finds it for items it draws itself.
  LRESULT MenuChar(wchar_t key, HMENU menu) const;
  // Paints the bar right of its last title, where a system that draws the
  // bar's background itself ignores the menu's brush; after the frame was
  // painted.
  void PaintBarEnd() const;

 private:
  friend class MenuItem;
  // Gives `item` the look of the palette now.
  void Dress(const MenuItem& item) const;
  MenuItem* ItemOf(UINT command) const;
  HFONT MenuFont();

  Form& owner_;
  UniqueMenu bar_;
  std::vector<MenuItem*> items_;
  UINT nextCommand_ = 1000;
  bool ownerDrawn_ = false;
  UniqueFont font_;
  UINT fontDpi_ = 0;
};

class MenuItem : public Captioned {
 public:
  // A title on the menu bar, opening a drop-down menu.
  MenuItem(MainMenu& menu, std::wstring name, std::wstring_view caption);
  // An item of the drop-down menu of `parent`.
  MenuItem(MenuItem& parent, std::wstring name, std::wstring_view caption);
  ~MenuItem() override;

  UINT Command() const noexcept { return command_; }
  HMENU SubMenu() const noexcept { return subMenu_; }
  std::wstring Caption() const override;
  // A separator keeps its line.
  void SetCaption(std::wstring_view caption) override;
  bool IsSeparator() const noexcept { return separator_; }
  // The menu the item stands in (the bar for a title).
  HMENU Container() const noexcept { return container_; }

  std::function<void()> OnClick;

 private:
  MainMenu& menu_;
  HMENU container_;          // the menu this item stands in
  HMENU subMenu_ = nullptr;  // owned by the menu bar once inserted
  UINT command_;
  bool separator_;
};

}  // namespace korvane::ui
