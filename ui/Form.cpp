#include "ui/Form.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/DarkFrame.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/PageControl.h"
#include "ui/Palette.h"
#include "ui/Timer.h"
#include "win32/Dpi.h"
#include "win32/ScopeExit.h"

namespace korvane::ui {

namespace {

constexpr wchar_t kFormClass[] = L"Korvane.Form";
// WM_GETDPISCALEDSIZE, from Windows 10 1703 (newer than the headers' target).
constexpr UINT kGetDpiScaledSize = 0x02E4;

// The windows under `parent` in the order of the Tab key (the order they
// were made in, each container's own controls in its place), with whether
// the key stops at each. A visible, enabled window with WS_TABSTOP is a
// stop; the controls of a WS_EX_CONTROLPARENT window follow it, so a tab
// strip is a stop of its own and its page's controls come after it.
void CollectTabOrder(HWND parent, std::vector<std::pair<HWND, bool>>& order) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
    if ((style & WS_VISIBLE) == 0) continue;
    const bool enabled = (style & WS_DISABLED) == 0;
    order.emplace_back(child, enabled && (style & WS_TABSTOP) != 0);
    if (enabled && (::GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0) {
      CollectTabOrder(child, order);
    }
  }
}

// The stop after `from` (before it when `previous`) among the windows under
// `root`, going round; the first (last) one when `from` is none of them.
HWND NextTabStop(HWND root, HWND from, bool previous) {
  std::vector<std::pair<HWND, bool>> order;
  CollectTabOrder(root, order);
  const auto count = static_cast<ptrdiff_t>(order.size());
  if (count == 0) return nullptr;
  // A window inside a control (a drop-down list's parts) stands for it.
  ptrdiff_t at = -1;
  for (HWND window = from; window != nullptr && window != root && at < 0;
       window = ::GetParent(window)) {
    for (ptrdiff_t i = 0; i < count; ++i) {
      if (order[static_cast<size_t>(i)].first == window) at = i;
    }
  }
  if (at < 0) at = previous ? count : -1;
  for (ptrdiff_t step = 1; step <= count; ++step) {
    const ptrdiff_t i = ((at + (previous ? -step : step)) % count + count) % count;
    if (order[static_cast<size_t>(i)].second) return order[static_cast<size_t>(i)].first;
  }
  return nullptr;
}

RECT ScreenRect() {
  return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

Form::Form(std::wstring name, const FormStyle& style, const FontSpec& font)
    : Container(Role::Face, font), Captioned(std::move(name)), style_(style) {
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
  defaultButton_ = button;
  UpdateDefaultLook(::GetFocus());
}

void Form::SetDefaultButtonFor(const Control& field, Button* button) {
  fieldDefaults_.emplace_back(&field, button);
  UpdateDefaultLook(::GetFocus());
}

Button* Form::FieldDefaultFor(HWND focus) const {
  for (const auto& [field, button] : fieldDefaults_) {
    if (focus != nullptr && (focus == field->Handle() || ::IsChild(field->Handle(), focus))) {
      return button;
    }
  }
  return nullptr;
}

Button* Form::DefaultButtonFor(HWND focus) const {
  if (Button* own = FieldDefaultFor(focus)) return own;
  for (HWND window = focus; window != nullptr && window != Handle(); window = ::GetParent(window)) {
    Window* object = Window::FromHandle(window);
    const TabSheet* page = dynamic_cast<TabSheet*>(object);
    if (auto* tabs = dynamic_cast<PageControl*>(object)) page = tabs->ActivePage();
    if (page != nullptr && page->DefaultButton() != nullptr) return page->DefaultButton();
  }
  return defaultButton_;
}

void Form::UpdateDefaultLook(HWND focus) {
  auto* focused = dynamic_cast<Button*>(Window::FromHandle(focus));
  if (focused != nullptr && &focused->OwnerForm() != this) focused = nullptr;
  // A field with a button of its own shows that one as the default.
  Button* own = FieldDefaultFor(focus);
  for (Control* control : controls_) {
    auto* button = dynamic_cast<Button*>(control);
    if (button == nullptr) continue;
    bool isDefault = button == defaultButton_;
    if (auto* page = dynamic_cast<TabSheet*>(&button->Parent())) {
      isDefault = isDefault || page->DefaultButton() == button;
    }
    if (own != nullptr) isDefault = button == own;
    button->ShowAsDefault(focused != nullptr ? button == focused : isDefault);
  }
}

bool Form::HandleDialogKey(const MSG& message) {
  if (message.message == WM_SYSCHAR) return PressAccessKey(static_cast<wchar_t>(message.wParam));
  if (message.message == WM_CHAR) {
    // A letter typed on a control that takes no text is its access key, as
    // in a dialog.
    const auto code = ::SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam,
                                     reinterpret_cast<LPARAM>(&message));
    if ((code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) != 0 || message.wParam < L' ') return false;
    return PressAccessKey(static_cast<wchar_t>(message.wParam));
  }
  if (message.message != WM_KEYDOWN) return false;
  const WPARAM key = message.wParam;
  const bool control = ::GetKeyState(VK_CONTROL) < 0;
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  if (key == VK_TAB) {
    if (!control || !TurnPage(message.hwnd, shift ? -1 : 1)) FocusNext(message.hwnd, shift);
    return true;
  }
  if (control && (key == VK_NEXT || key == VK_PRIOR)) {
    return TurnPage(message.hwnd, key == VK_PRIOR ? -1 : 1);
  }
  if (key != VK_ESCAPE && key != VK_RETURN) return false;
  auto* focused = dynamic_cast<Control*>(Window::FromHandle(message.hwnd));
  if (focused != nullptr && focused->WantsKey(static_cast<UINT>(key))) return false;
  if (key == VK_ESCAPE) {
    if (modal_) Close();
    return true;
  }
  if (focused != nullptr && focused->Press()) return true;
  Button* button = DefaultButtonFor(message.hwnd);
  if (button != nullptr && ::IsWindowVisible(button->Handle())) button->ClickInPlace();
  return true;
}

void Form::FocusNext(HWND from, bool previous) {
  if (from != nullptr && from != Handle() && !::IsChild(Handle(), from)) return;
  HWND next = NextTabStop(Handle(), from == Handle() ? nullptr : from, previous);
  if (next != nullptr) FocusControl(next, true);
}

void Form::FocusControl(HWND control, bool select) {
  // The keyboard is in use: focus rectangles and access keys show from now on.
  ::SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL),
                 0);
  if (select && (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    ::SendMessageW(control, EM_SETSEL, 0, -1);
  }
  ::SetFocus(control);
}

bool Form::TurnPage(HWND from, int step) {
  PageControl* tabs = nullptr;
  for (HWND window = from; window != nullptr && window != Handle() && tabs == nullptr;
       window = ::GetParent(window)) {
    tabs = dynamic_cast<PageControl*>(Window::FromHandle(window));
  }
  for (auto it = controls_.begin(); tabs == nullptr && it != controls_.end(); ++it) {
    tabs = dynamic_cast<PageControl*>(*it);
  }
  if (tabs == nullptr || tabs->PageCount() == 0) return false;
  const int count = tabs->PageCount();
  tabs->SetActivePageIndex(((tabs->ActivePageIndex() + step) % count + count) % count);
  // On the tab strip the focus stays; inside the page it goes to the new
  // page's first control.
  if (from == tabs->Handle()) return true;
  TabSheet* page = tabs->ActivePage();
  HWND first = page != nullptr ? NextTabStop(page->Handle(), nullptr, false) : nullptr;
  FocusControl(first != nullptr ? first : tabs->Handle(), true);
  return true;
}

bool Form::PressAccessKey(wchar_t key) {
  ::CharUpperBuffW(&key, 1);
  std::vector<std::pair<HWND, bool>> order;
  CollectTabOrder(Handle(), order);
  for (const auto& [window, stop] : order) {
    auto* control = dynamic_cast<Control*>(Window::FromHandle(window));
    if (control == nullptr || !control->Enabled()) continue;
    auto* label = dynamic_cast<Label*>(control);
    const bool named = label != nullptr && label->ShowsAccessKey();
    const bool clicked =
        dynamic_cast<Button*>(control) != nullptr || dynamic_cast<CheckBox*>(control) != nullptr;
    if ((!named && !clicked) || AccessKeyOf(control->Caption()) != key) continue;
    if (named) {
      // The label's field: the first control after it that takes the focus.
      if (HWND field = NextTabStop(Handle(), window, false)) FocusControl(field, true);
    } else {
      ::SendMessageW(Handle(), WM_CHANGEUISTATE,
                     MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
      ::SendMessageW(window, BM_CLICK, 0, 0);
    }
    return true;
  }
  // Not a control's: the menu bar's, if it has the key.
  return false;
}

HWND Form::FocusedChild() const {
  if (::GetActiveWindow() == Handle()) {
    HWND focus = ::GetFocus();
    return focus != nullptr && ::IsChild(Handle(), focus) ? focus : nullptr;
  }
  return focus_ != nullptr && ::IsWindow(focus_) && ::IsChild(Handle(), focus_) ? focus_ : nullptr;
}

void Form::FocusChild(HWND control) {
  if (control == nullptr || !::IsChild(Handle(), control)) return;
  if (::GetActiveWindow() == Handle()) {
    ::SetFocus(control);
  } else {
    focus_ = control;
  }
}

void Form::FocusLeaving(Control& control) {
  HWND focus = FocusedChild();
  HWND self = control.Handle();
  if (focus == nullptr || (focus != self && !::IsChild(self, focus))) return;
  // The next control of the same page, else of the form.
  HWND next = NextTabStop(::GetParent(self), self, false);
  if (next == nullptr || next == self) next = NextTabStop(Handle(), self, false);
  if (next == self) next = nullptr;
  std::erase_if(movedFocus_, [self](const auto& moved) { return moved.first == self; });
  movedFocus_.emplace_back(self, next);
  if (next != nullptr) {
    FocusChild(next);
  } else if (::GetActiveWindow() == Handle()) {
    ::SetFocus(Handle());
  } else {
    focus_ = nullptr;
  }
}

void Form::FocusMayReturn(Control& control) {
  HWND self = control.Handle();
  auto it = std::find_if(movedFocus_.begin(), movedFocus_.end(),
                         [self](const auto& moved) { return moved.first == self; });
  if (it == movedFocus_.end()) return;
  const HWND movedTo = it->second;
  movedFocus_.erase(it);
  HWND focus = FocusedChild();
  const bool untouched = focus == nullptr || focus == movedTo || !::IsWindowEnabled(focus);
  if (untouched && ::IsWindowVisible(self)) FocusChild(self);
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
  for (Control* other : controls_) {
    if (auto* page = dynamic_cast<TabSheet*>(other)) page->ForgetDefault(control);
  }
  std::erase_if(movedFocus_, [&](const auto& moved) {
    return moved.first == control.Handle() || moved.second == control.Handle();
  });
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
        if (wParam != 0) FocusControl(reinterpret_cast<HWND>(wParam), false);
      } else {
        FocusNext(::GetFocus(), wParam != 0);
      }
      return 0;
    case DM_GETDEFID:
      if (Button* button = DefaultButtonFor(::GetFocus())) {
        return MAKELRESULT(::GetDlgCtrlID(button->Handle()), DC_HASDEFID);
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
