#include "ui/Form.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/DarkFrame.h"
#include "ui/Menu.h"
#include "ui/Palette.h"
#include "ui/Timer.h"
#include "win32/Dpi.h"
#include "win32/ScopeExit.h"

namespace korvane::ui {

namespace {

constexpr wchar_t kFormClass[] = L"Korvane.Form";
// WM_GETDPISCALEDSIZE, from Windows 10 1703 (newer than the headers' target).
constexpr UINT kGetDpiScaledSize = 0x02E4;

}  // namespace

Form::Form(std::wstring name, const FormStyle& style, const FontSpec& font)
    : Container(Role::Face, font),
      Captioned(std::move(name)),
      style_(style),
      keys_(*this, controls_,
            [this] {
              if (modal_) Close();
            }),
      sizing_(*this, controls_) {
  CreateOwn(kFormClass, style.ExStyle | WS_EX_CONTROLPARENT, style.Style | WS_CLIPCHILDREN,
            RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, nullptr, nullptr);
  SetDesignerName(Name());
  // Made for the screen the window starts on; nothing uses a font before.
  static_cast<void>(fonts_.SetDpi(DpiForWindow(Handle())));
  if (Palette::DrawsOwnControls()) titleBarDark_ = SetDarkTitleBar(Handle(), true);
  Application::FormCreated(*this);
}

void Form::ApplyPalette() {
  if (Handle() == nullptr) return;
  const bool dark = Palette::DrawsOwnControls();
  // A window never made dark keeps its frame untouched.
  if (dark || titleBarDark_) titleBarDark_ = SetDarkTitleBar(Handle(), dark) && dark;
  const std::vector<Control*> controls = controls_;
  for (Control* control : controls) control->ApplyPalette();
  ::RedrawWindow(Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  if (menu_ != nullptr) menu_->ApplyPalette();
}

Form::~Form() {
  Application::FormDestroyed(*this);
  tooltip_.reset();
  DestroyHandle();
}

void Form::SetClientSize(int width, int height) {
  sizing_.SetClientSize(SIZE{width, height});
  ApplyClientSize();
}

void Form::SetHeightGiver(Control& control) {
  sizing_.SetHeightGiver(&control);
  ApplyClientSize();
}

int Form::Scaled(int value) const { return ScaleForDpi(value, Dpi()); }

SIZE Form::ClientSize() const {
  RECT r{};
  ::GetClientRect(Handle(), &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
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
    keys_.FocusFirst();
  }
}

void Form::Hide() { ::ShowWindow(Handle(), SW_HIDE); }

void Form::SetActiveControl(const Control& control) { keys_.SetFirstFocus(control.Handle()); }

void Form::Close() { ::SendMessageW(Handle(), WM_CLOSE, 0, 0); }

int Form::ShowModal() {
  HWND owner = Application::ActiveWindow();
  if (owner == Handle()) owner = nullptr;
  modalResult_ = mrNone;
  modal_ = true;
  ::SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  PlaceForModal(owner);
  // Hidden since it was made, the dialog may now lie on a screen of another
  // DPI than it was laid out for.
  if (const UINT dpi = DpiForWindow(Handle()); dpi != Dpi()) {
    ChangeDpi(dpi, nullptr);
    PlaceForModal(owner);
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
  keys_.Forget(control);
  for (Control* other : controls_) other->ForgetControl(control);
  if (sizing_.HeightGiver() == &control) sizing_.SetHeightGiver(nullptr);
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

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleContainerMessage(message, wParam, lParam, result)) return result;
  if (Palette::IsPaletteMessage(message, wParam, lParam)) {
    // The common controls learn of new system colours from their form.
    if (message == WM_SYSCOLORCHANGE) {
      for (Control* control : controls_) {
        if (control->Handle() != nullptr) ::SendMessageW(control->Handle(), message, 0, 0);
      }
    }
    // The first form to hear of a new palette repaints them all; new system
    // colours repaint them in any case.
    if (Palette::Refresh() || message != WM_SETTINGCHANGE) Application::ApplyPalette();
  }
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
    case WM_NEXTDLGCTL:
      // As a dialog: lParam names the control in wParam, else wParam asks
      // for the previous control rather than the next.
      if (LOWORD(lParam) != 0) {
        if (wParam != 0) keys_.FocusControl(reinterpret_cast<HWND>(wParam), false);
      } else {
        keys_.FocusNext(::GetFocus(), wParam != 0);
      }
      return 0;
    case DM_GETDEFID:
      return keys_.DefaultId(::GetFocus());
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        keys_.SaveFocus();
      } else if (keys_.RestoreFocus()) {
        return 0;
      }
      break;
    case WM_GETMINMAXINFO: {
      // The window keeps the size its layout needs even where that is
      // larger than the screen (a small screen at a high DPI): the system
      // would otherwise cut it at the screen's size.
      const LRESULT handled = CallDefault(message, wParam, lParam);
      sizing_.AllowLayoutSize(*reinterpret_cast<MINMAXINFO*>(lParam), Dpi());
      return handled;
    }
    case WM_DPICHANGED:
      ChangeDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_MEASUREITEM:
      if (wParam == 0 && menu_ != nullptr &&
          menu_->Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) {
        return TRUE;
      }
      break;
    case WM_DRAWITEM:
      if (wParam == 0 && menu_ != nullptr &&
          menu_->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) {
        return TRUE;
      }
      break;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
      // The system paints the bar with the frame.
      if (menu_ != nullptr && menu_->OwnerDrawn()) {
        const LRESULT painted = CallDefault(message, wParam, lParam);
        menu_->PaintBarEnd();
        return painted;
      }
      break;
    case WM_MENUCHAR:
      // The system finds no access key in items it does not draw.
      if (menu_ != nullptr && menu_->OwnerDrawn()) {
        return menu_->MenuChar(static_cast<wchar_t>(LOWORD(wParam)),
                               reinterpret_cast<HMENU>(lParam));
      }
      break;
    case kGetDpiScaledSize:
      // The exact size at the new DPI, so that the suggested rectangle of
      // WM_DPICHANGED needs no correction.
      if (sizing_.DesignClientSize().cx > 0) {
        *reinterpret_cast<SIZE*>(lParam) = sizing_.WindowSizeFor(static_cast<UINT>(wParam));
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

namespace {

struct FormSearch {
  std::wstring_view Name;
  HWND Found = nullptr;
};

BOOL CALLBACK TakeFormOfAnotherProcess(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<FormSearch*>(parameter);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  wchar_t className[32] = {};
  ::GetClassNameW(window, className, 32);
  if (process == ::GetCurrentProcessId() || std::wstring_view(className) != kFormClass ||
      Window::DesignerNameOf(window) != search.Name) {
    return TRUE;
  }
  search.Found = window;
  return FALSE;
}

}  // namespace

HWND FindFormOfAnotherProcess(std::wstring_view designerName) {
  FormSearch search{designerName};
  ::EnumWindows(&TakeFormOfAnotherProcess, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

}  // namespace korvane::ui
