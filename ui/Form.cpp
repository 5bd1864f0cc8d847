#include "ui/Form.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Menu.h"
#include "ui/Timer.h"
#include "win32/Dpi.h"
#include "win32/ScopeExit.h"

namespace korvane::ui {

namespace {

constexpr wchar_t kFormClass[] = L"Korvane.Form";
// WM_GETDPISCALEDSIZE, from Windows 10 1703 (newer than the headers' target).
constexpr UINT kGetDpiScaledSize = 0x02E4;

RECT ScreenRect() {
  return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

Form::Form(std::wstring name, const FormStyle& style, const FontSpec& font)
    : Container(COLOR_BTNFACE, font), Captioned(std::move(name)), style_(style) {
  CreateOwn(kFormClass, style.ExStyle | WS_EX_CONTROLPARENT, style.Style | WS_CLIPCHILDREN,
            RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, nullptr, nullptr);
  SetDesignerName(Name());
  // Made for the screen the window starts on; nothing uses a font before.
  static_cast<void>(fonts_.SetDpi(DpiForWindow(Handle())));
  Application::FormCreated(*this);
}

Form::~Form() {
  Application::FormDestroyed(*this);
  tooltip_.reset();
  DestroyHandle();
}

void Form::SetClientSize(int width, int height) {
  clientSize_ = SIZE{width, height};
  ApplyClientSize();
}

int Form::Scaled(int value) const { return ScaleForDpi(value, Dpi()); }

SIZE Form::ClientSize() const {
  RECT r{};
  ::GetClientRect(Handle(), &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

SIZE Form::WindowSizeFor(UINT dpi) const {
  RECT r{0, 0, ScaleForDpi(clientSize_.cx, dpi), ScaleForDpi(clientSize_.cy, dpi)};
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_EXSTYLE));
  AdjustWindowRectForDpi(r, style, ::GetMenu(Handle()) != nullptr, exStyle, dpi);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void Form::ApplyClientSize() {
  if (Handle() == nullptr || clientSize_.cx <= 0) return;
  SIZE size = WindowSizeFor(Dpi());
  ::SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps takes more room than AdjustWindowRectEx allows
  // for, and a frame drawn at another DPI than the window's (as where the
  // system draws frames at its own DPI) takes more or less: the client area
  // is measured and the window corrected by the difference.
  RECT client{};
  ::GetClientRect(Handle(), &client);
  const int wider = Scaled(clientSize_.cx) - (client.right - client.left);
  const int higher = Scaled(clientSize_.cy) - (client.bottom - client.top);
  if (wider != 0 || higher != 0) {
    size.cx += wider;
    size.cy += higher;
    ::SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Form::ChangeDpi(UINT dpi, const RECT* suggested) {
  if (dpi == 0) return;
  // The old fonts stay alive until every control draws with its new one.
  const std::vector<FontCache::Entry> retired = fonts_.SetDpi(dpi);
  // Controls were registered parent first, so a container is placed before
  // what it holds.
  const std::vector<Control*> controls = controls_;
  for (Control* control : controls) control->ApplyDpi();
  if (suggested != nullptr) {
    ::SetWindowPos(Handle(), nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ApplyClientSize();
  ApplyIcons();
  for (Control* control : controls) UpdateHint(*control);
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

void Form::CenterOnScreen() {
  RECT window{};
  ::GetWindowRect(Handle(), &window);
  const RECT screen = ScreenRect();
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  ::SetWindowPos(Handle(), nullptr, screen.left + (screen.right - screen.left - width) / 2,
                 screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CenterOver(HWND owner) {
  if (owner == nullptr || ::IsIconic(owner)) {
    CenterOnScreen();
    return;
  }
  RECT window{};
  RECT over{};
  ::GetWindowRect(Handle(), &window);
  ::GetWindowRect(owner, &over);
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;
  LONG left = over.left + (over.right - over.left - width) / 2;
  LONG top = over.top + (over.bottom - over.top - height) / 2;
  const RECT screen = ScreenRect();
  left = std::clamp(left, screen.left, std::max(screen.left, screen.right - width));
  top = std::clamp(top, screen.top, std::max(screen.top, screen.bottom - height));
  ::SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetIconResource(const wchar_t* name) {
  iconResource_ = name;
  ApplyIcons();
}

void Form::ApplyIcons() {
  if (iconResource_ == nullptr) return;
  const HINSTANCE module = ::GetModuleHandleW(nullptr);
  // The icon resource holds each size drawn, so the one asked for is never a
  // stretched one.
  auto load = [&](int metricX, int metricY) {
    return UniqueIcon(static_cast<HICON>(
        ::LoadImageW(module, iconResource_, IMAGE_ICON, SystemMetricForDpi(metricX, Dpi()),
                     SystemMetricForDpi(metricY, Dpi()), LR_DEFAULTCOLOR)));
  };
  // The window lets go of the old icon before it is freed.
  if (UniqueIcon big = load(SM_CXICON, SM_CYICON)) {
    ::SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    bigIcon_ = std::move(big);
  }
  if (UniqueIcon small = load(SM_CXSMICON, SM_CYSMICON)) {
    ::SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    smallIcon_ = std::move(small);
  }
}

void Form::Show() {
  closed_ = false;
  ::ShowWindow(Handle(), SW_SHOW);
  if (!shownOnce_) {
    shownOnce_ = true;
    // Focus the chosen control, or the first one that takes it, as a
    // dialog does.
    HWND first =
        firstFocus_ != nullptr ? firstFocus_ : ::GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (first != nullptr) ::SetFocus(first);
  }
}

void Form::Hide() { ::ShowWindow(Handle(), SW_HIDE); }

void Form::SetActiveControl(const Control& control) { firstFocus_ = control.Handle(); }

void Form::Close() { ::SendMessageW(Handle(), WM_CLOSE, 0, 0); }

int Form::ShowModal() {
  HWND owner = Application::ActiveWindow();
  if (owner == Handle()) owner = nullptr;
  modalResult_ = mrNone;
  modal_ = true;
  ::SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  CenterOver(owner);
  // Hidden since it was made, the dialog may now lie on a screen of another
  // DPI than it was laid out for.
  if (const UINT dpi = DpiForWindow(Handle()); dpi != Dpi()) {
    ChangeDpi(dpi, nullptr);
    CenterOver(owner);
  }
  const bool ownerWasEnabled = owner != nullptr && ::IsWindowEnabled(owner);
  if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
  Application::PushModal(*this);
  ScopeExit restore([&] {
    Application::PopModal(*this);
    // The owner is enabled before the dialog hides, so that it gets the
    // activation back rather than some other program.
    if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
    Hide();
    if (owner != nullptr) ::SetActiveWindow(owner);
    modal_ = false;
  });
  Show();
  ::SetActiveWindow(Handle());
  while (modalResult_ == mrNone && !closed_) {
    if (!Application::HandleOneMessage()) break;
  }
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  return modalResult_;
}

void Form::SetDefaultButton(Button* button) {
  auto setStyle = [](Button* which, DWORD style) {
    if (which != nullptr && which->Handle() != nullptr) {
      ::SendMessageW(which->Handle(), BM_SETSTYLE, style, TRUE);
    }
  };
  setStyle(defaultButton_, BS_PUSHBUTTON);
  defaultButton_ = button;
  setStyle(defaultButton_, BS_DEFPUSHBUTTON);
}

bool Form::HandleDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const WPARAM key = message.wParam;
  if (key != VK_ESCAPE && key != VK_RETURN) return false;
  auto* focused = dynamic_cast<Control*>(Window::FromHandle(message.hwnd));
  if (focused != nullptr && focused->WantsKey(static_cast<UINT>(key))) return false;
  if (key == VK_ESCAPE) {
    if (modal_) Close();
    return true;
  }
  if (auto* button = dynamic_cast<Button*>(focused)) {
    button->Click();
  } else if (defaultButton_ != nullptr && defaultButton_->Enabled() &&
             ::IsWindowVisible(defaultButton_->Handle())) {
    defaultButton_->Click();
  }
  return true;
}

Control* Form::FindControl(std::wstring_view name) const {
  if (name.empty()) return nullptr;  // parts of controls, never looked up
  for (Control* control : controls_) {
    if (control->Name() == name) return control;
  }
  return nullptr;
}

MenuItem* Form::FindMenuItem(std::wstring_view name) const {
  return menu_ != nullptr ? menu_->FindItem(name) : nullptr;
}

Captioned* Form::FindCaptioned(std::wstring_view name) {
  if (name == Name()) return this;
  if (Control* control = FindControl(name)) return control;
  return FindMenuItem(name);
}

void Form::OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
  handlers_.emplace_back(message, std::move(handler));
}

void Form::RegisterControl(Control& control) { controls_.push_back(&control); }

void Form::UnregisterControl(Control& control) {
  RemoveHint(control);
  std::erase(controls_, &control);
  if (defaultButton_ == &control) defaultButton_ = nullptr;
  if (focus_ == control.Handle()) focus_ = nullptr;
  if (firstFocus_ == control.Handle()) firstFocus_ = nullptr;
}

UINT_PTR Form::RegisterTimer(Timer& timer) {
  timers_.push_back(&timer);
  return nextTimerId_++;
}

void Form::UnregisterTimer(Timer& timer) { std::erase(timers_, &timer); }

void Form::AttachMenu(MainMenu* menu) {
  menu_ = menu;
  ::SetMenu(Handle(), menu != nullptr ? menu->Handle() : nullptr);
  ApplyClientSize();
}

void Form::UpdateHint(Control& control) {
  RemoveHint(control);
  if (control.Hint().empty() || control.Handle() == nullptr) return;
  if (!tooltip_) {
    tooltip_.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                     WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr));
    if (!tooltip_) return;
  }
  std::wstring text = control.Hint();
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = Handle();
  info.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  info.lpszText = text.data();
  ::SendMessageW(tooltip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void Form::RemoveHint(Control& control) {
  if (!tooltip_ || control.Handle() == nullptr) return;
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = Handle();
  info.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  ::SendMessageW(tooltip_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void Form::SaveFocus() {
  HWND focus = ::GetFocus();
  if (focus != nullptr && ::IsChild(Handle(), focus)) focus_ = focus;
}

bool Form::RestoreFocus() {
  if (focus_ == nullptr || !::IsWindow(focus_) || !::IsChild(Handle(), focus_)) return false;
  ::SetFocus(focus_);
  return true;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleContainerMessage(message, wParam, lParam, result)) return result;
  for (auto& [number, handler] : handlers_) {
    if (number == message && handler) return handler(wParam, lParam);
  }
  switch (message) {
    case WM_COMMAND:
      if (lParam == 0 && HIWORD(wParam) == 0 && menu_ != nullptr) {
        if (menu_->Dispatch(LOWORD(wParam))) return 0;
      }
      break;
    case WM_TIMER:
      for (Timer* timer : timers_) {
        if (timer->Id() == wParam) {
          timer->Tick();
          return 0;
        }
      }
      break;
    case WM_CLOSE:
      if (OnClose) OnClose();
      closed_ = true;
      if (modal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
      } else {
        Hide();
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        SaveFocus();
      } else if (RestoreFocus()) {
        return 0;
      }
      break;
    case WM_GETMINMAXINFO: {
      // The window keeps the size its layout needs even where that is
      // larger than the screen (a small screen at a high DPI): the system
      // would otherwise cut it at the screen's size.
      const LRESULT handled = CallDefault(message, wParam, lParam);
      if (clientSize_.cx > 0) {
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE wanted = WindowSizeFor(Dpi());
        limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, 2 * wanted.cx);
        limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, 2 * wanted.cy);
      }
      return handled;
    }
    case WM_DPICHANGED:
      ChangeDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case kGetDpiScaledSize:
      // The exact size at the new DPI, so that the suggested rectangle of
      // WM_DPICHANGED needs no correction.
      if (clientSize_.cx > 0) {
        *reinterpret_cast<SIZE*>(lParam) = WindowSizeFor(static_cast<UINT>(wParam));
        return TRUE;
      }
      break;
    case WM_DESTROY:
      // The menu belongs to its MainMenu object, not to the window.
      ::SetMenu(Handle(), nullptr);
      break;
    default:
      break;
  }
  return CallDefault(message, wParam, lParam);
}

}  // namespace korvane::ui
