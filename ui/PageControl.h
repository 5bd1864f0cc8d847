// Tabs with one page of controls each. Pages are added in order as they are
// created; the first one added is shown.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "ui/Container.h"
#include "ui/Control.h"

namespace korvane::ui {

class Button;
class TabSheet;

class PageControl : public Control {
 public:
  // Tabs may wrap onto more rows; `tabHeight` is the height of one tab.
  PageControl(Container& parent, std::wstring name, const RECT& bounds, int tabHeight);
  ~PageControl() override;

  int PageCount() const noexcept { return static_cast<int>(pages_.size()); }
  TabSheet& Page(int index) const { return *pages_.at(static_cast<size_t>(index)); }
  int ActivePageIndex() const;
  TabSheet* ActivePage() const;
  void SetActivePageIndex(int index);
  int IndexOf(const TabSheet& page) const;

  // Runs after the user or the program changed the page.
  std::function<void()> OnChange;

  bool HandleNotify(const NMHDR& header, LRESULT& result) override;
  void ApplyDpi() override;
  // The active page's default button.
  Button* DefaultButtonWithin() const override;
  // Shows the page `step` tabs on, going round.
  HWND TurnPage(int step) override;

 protected:
  // In the dark palette the tabs are drawn here: the visual style has no
  // dark tabs.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PaintDark(HDC dc);
  friend class TabSheet;
  void AddPage(TabSheet& page, std::wstring_view caption);
  void RemovePage(TabSheet& page);
  void SetPageCaption(const TabSheet& page, std::wstring_view caption);
  std::wstring PageCaption(const TabSheet& page) const;
  RECT PageRect() const;
  void LayOutPages();
  void ShowActivePage();

  std::vector<TabSheet*> pages_;
  int tabHeight_;  // 96-DPI pixels
};

class TabSheet : public Control, public Container {
 public:
  TabSheet(PageControl& owner, std::wstring name, std::wstring_view caption);
  ~TabSheet() override;

  PageControl& Owner() const noexcept { return owner_; }
  int PageIndex() const { return owner_.IndexOf(*this); }
  // The text on the page's tab.
  std::wstring Caption() const override { return owner_.PageCaption(*this); }
  void SetCaption(std::wstring_view caption) override { owner_.SetPageCaption(*this, caption); }

  HWND ContainerHandle() const noexcept override { return Handle(); }
  Form& ContainerForm() noexcept override { return OwnerForm(); }

  // The page's rectangle is the tab control's to give.
  void ApplyDpi() override;

  // The button Enter presses anywhere on the page (but on another push
  // button, or in a control that takes Enter itself); null for none.
  void SetDefaultButton(Button* button);
  Button* DefaultButton() const noexcept { return defaultButton_; }
  Button* DefaultButtonWithin() const override { return defaultButton_; }
  void ForgetControl(const Control& control) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  PageControl& owner_;
  Button* defaultButton_ = nullptr;
};

}  // namespace korvane::ui
