// A top-level window with controls: the main window and the dialogs. A form
// lives until its object goes away; closing it only hides it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Container.h"
#include "ui/Font.h"
#include "ui/GdiHandles.h"
#include "ui/Window.h"

namespace korvane::ui {

class Control;
class MainMenu;
class MenuItem;
class Timer;

struct FormStyle {
  DWORD Style;
  DWORD ExStyle;
};

// Fixed border, system menu and minimise box.
inline constexpr FormStyle kMainWindowStyle{
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_EX_APPWINDOW};
// Fixed dialog border with the system menu (close box only).
inline constexpr FormStyle kDialogStyle{WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME};

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class Form : public Window, public Container {
 public:
  Form(std::wstring name, const FormStyle& style, const FontSpec& font);
  ~Form() override;

  const std::wstring& Name() const noexcept { return name_; }
  HWND ContainerHandle() const noexcept override { return Handle(); }
  Form& ContainerForm() noexcept override { return *this; }

  void SetCaption(std::wstring_view caption) { SetText(caption); }
  void SetClientSize(int width, int height);
  SIZE ClientSize() const;
  void CenterOnScreen();
  void CenterOver(HWND owner);
  // Sets the window's big and small icons from an icon resource of the program.
  void SetIconResource(const wchar_t* name);

  void Show();
  void Hide();
  // The control that has the focus when the form is first shown (by default
  // the first one that takes the Tab key).
  void SetActiveControl(const Control& control);
  // Closes the form as its close box does.
  void Close();
  // True from closing until the form is shown again.
  bool Closed() const noexcept { return closed_; }

  // Shows the form over the window the user works in, which stays disabled
  // until the form is closed or gets a modal result; then hides the form.
  int ShowModal();
  bool IsModal() const noexcept { return modal_; }
  int ModalResult() const noexcept { return modalResult_; }
  void SetModalResult(int result) noexcept { modalResult_ = result; }

  // The control of this form with that designer name, or null.
  Control* FindControl(std::wstring_view name) const;
  MenuItem* FindMenuItem(std::wstring_view name) const;

  // Runs when the form closes (before it is hidden).
  std::function<void()> OnClose;
  // Handles one message number of the form's own (drops, worker reports...).
  void OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);

  FontCache& Fonts() noexcept { return fonts_; }

  // For the layer's own parts.
  void RegisterControl(Control& control);
  void UnregisterControl(Control& control);
  int NextControlId() noexcept { return nextControlId_++; }
  UINT_PTR RegisterTimer(Timer& timer);
  void UnregisterTimer(Timer& timer);
  void AttachMenu(MainMenu* menu);
  void UpdateHint(Control& control);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyClientSize();
  void SaveFocus();
  bool RestoreFocus();
  void RemoveHint(Control& control);

  std::wstring name_;
  FormStyle style_;
  FontCache fonts_;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
  std::vector<std::pair<UINT, std::function<LRESULT(WPARAM, LPARAM)>>> handlers_;
  MainMenu* menu_ = nullptr;
  UniqueWindow tooltip_;
  HWND focus_ = nullptr;
  HWND firstFocus_ = nullptr;
  SIZE clientSize_{0, 0};
  int nextControlId_ = 100;
  UINT_PTR nextTimerId_ = 1;
  int modalResult_ = mrNone;
  bool modal_ = false;
  bool closed_ = false;
  bool shownOnce_ = false;
};

}  // namespace korvane::ui
