#include "ui/FocusRules.h"

#include <algorithm>

#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Window.h"

namespace korvane::ui {

namespace {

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

// The control of the layer that `window` is, or null.
Control* ControlOf(HWND window) {
  Window* object = Window::FromHandle(window);
  return object != nullptr ? object->AsControl() : nullptr;
}

// The keyboard is in use: focus rectangles and access keys show from now on.
void ShowKeyboardCues(HWND root) {
  ::SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

}  // namespace

HWND FocusRules::Root() const noexcept { return form_.Handle(); }

void FocusRules::SetDefaultButton(Button* button) {
  defaultButton_ = button;
  UpdateDefaultLook(::GetFocus());
}

void FocusRules::SetDefaultButtonFor(const Control& field, Button* button) {
  fieldDefaults_.emplace_back(&field, button);
  UpdateDefaultLook(::GetFocus());
}

Button* FocusRules::FieldDefaultFor(HWND focus) const {
  for (const auto& [field, button] : fieldDefaults_) {
    if (focus != nullptr && (focus == field->Handle() || ::IsChild(field->Handle(), focus))) {
      return button;
    }
  }
  return nullptr;
}

Button* FocusRules::DefaultButtonFor(HWND focus) const {
  if (Button* own = FieldDefaultFor(focus)) return own;
  for (HWND window = focus; window != nullptr && window != Root(); window = ::GetParent(window)) {
    const Control* control = ControlOf(window);
    if (Button* button = control != nullptr ? control->DefaultButtonWithin() : nullptr) {
      return button;
    }
  }
  return defaultButton_;
}

LRESULT FocusRules::DefaultId(HWND focus) const {
  const Button* button = DefaultButtonFor(focus);
  return button != nullptr ? MAKELRESULT(::GetDlgCtrlID(button->Handle()), DC_HASDEFID) : 0;
}

void FocusRules::UpdateDefaultLook(HWND focus) {
  Control* focused = ControlOf(focus);
  if (focused != nullptr &&
      (!focused->IsPushButton() ||
       std::find(controls_.begin(), controls_.end(), focused) == controls_.end())) {
    focused = nullptr;
  }
  // A field with a button of its own shows that one as the default.
  const Control* own = FieldDefaultFor(focus);
  for (Control* control : controls_) {
    if (!control->IsPushButton()) continue;
    bool isDefault = control == defaultButton_;
    // The default button of the page the button stands on.
    if (const Control* page = ControlOf(::GetParent(control->Handle()))) {
      isDefault = isDefault || page->DefaultButtonWithin() == control;
    }
    if (own != nullptr) isDefault = control == own;
    control->ShowAsDefault(focused != nullptr ? control == focused : isDefault);
  }
}

bool FocusRules::HandleDialogKey(const MSG& message) {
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
  Control* focused = ControlOf(message.hwnd);
  if (focused != nullptr && focused->WantsKey(static_cast<UINT>(key))) return false;
  if (key == VK_ESCAPE) {
    if (escape_) escape_();
    return true;
  }
  if (focused != nullptr && focused->Press()) return true;
  Button* button = DefaultButtonFor(message.hwnd);
  if (button != nullptr && ::IsWindowVisible(button->Handle())) button->ClickInPlace();
  return true;
}

void FocusRules::FocusFirst() {
  // The chosen control, or the first one that takes the focus, as a dialog
  // does.
  HWND first = firstFocus_ != nullptr ? firstFocus_ : ::GetNextDlgTabItem(Root(), nullptr, FALSE);
  if (first != nullptr) ::SetFocus(first);
}

void FocusRules::FocusNext(HWND from, bool previous) {
  if (from != nullptr && from != Root() && !::IsChild(Root(), from)) return;
  HWND next = NextTabStop(Root(), from == Root() ? nullptr : from, previous);
  if (next != nullptr) FocusControl(next, true);
}

void FocusRules::FocusControl(HWND control, bool select) {
  ShowKeyboardCues(Root());
  if (select && (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    ::SendMessageW(control, EM_SETSEL, 0, -1);
  }
  ::SetFocus(control);
}

bool FocusRules::TurnPage(HWND from, int step) {
  // The tab control that holds `from`, else the form's first one.
  Control* tabs = nullptr;
  HWND page = nullptr;
  for (HWND window = from; window != nullptr && window != Root() && page == nullptr;
       window = ::GetParent(window)) {
    tabs = ControlOf(window);
    page = tabs != nullptr ? tabs->TurnPage(step) : nullptr;
  }
  for (auto it = controls_.begin(); page == nullptr && it != controls_.end(); ++it) {
    tabs = *it;
    page = tabs->TurnPage(step);
  }
  if (page == nullptr) return false;
  // On the tab strip the focus stays; inside the page it goes to the new
  // page's first control.
  if (from == tabs->Handle()) return true;
  HWND first = NextTabStop(page, nullptr, false);
  FocusControl(first != nullptr ? first : tabs->Handle(), true);
  return true;
}

bool FocusRules::PressAccessKey(wchar_t key) {
  ::CharUpperBuffW(&key, 1);
  std::vector<std::pair<HWND, bool>> order;
  CollectTabOrder(Root(), order);
  for (const auto& [window, stop] : order) {
    const Control* control = ControlOf(window);
    if (control == nullptr || !control->Enabled() || control->AccessKey() != key) continue;
    if (control->IsFieldLabel()) {
      // The label's field: the first control after it that takes the focus.
      if (HWND field = NextTabStop(Root(), window, false)) FocusControl(field, true);
    } else {
      ShowKeyboardCues(Root());
      ::SendMessageW(window, BM_CLICK, 0, 0);
    }
    return true;
  }
  // Not a control's: the menu bar's, if it has the key.
  return false;
}

HWND FocusRules::FocusedChild() const {
  if (::GetActiveWindow() == Root()) {
    HWND focus = ::GetFocus();
    return focus != nullptr && ::IsChild(Root(), focus) ? focus : nullptr;
  }
  return focus_ != nullptr && ::IsWindow(focus_) && ::IsChild(Root(), focus_) ? focus_ : nullptr;
}

void FocusRules::FocusChild(HWND control) {
  if (control == nullptr || !::IsChild(Root(), control)) return;
  if (::GetActiveWindow() == Root()) {
    ::SetFocus(control);
  } else {
    focus_ = control;
  }
}

void FocusRules::FocusLeaving(Control& control) {
  HWND focus = FocusedChild();
  HWND self = control.Handle();
  if (focus == nullptr || (focus != self && !::IsChild(self, focus))) return;
  // The next control of the same page, else of the form.
  HWND next = NextTabStop(::GetParent(self), self, false);
  if (next == nullptr || next == self) next = NextTabStop(Root(), self, false);
  if (next == self) next = nullptr;
  std::erase_if(movedFocus_, [self](const auto& moved) { return moved.first == self; });
  movedFocus_.emplace_back(self, next);
  if (next != nullptr) {
    FocusChild(next);
  } else if (::GetActiveWindow() == Root()) {
    ::SetFocus(Root());
  } else {
    focus_ = nullptr;
  }
}

void FocusRules::FocusMayReturn(Control& control) {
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

void FocusRules::SaveFocus() {
  HWND focus = ::GetFocus();
  if (focus != nullptr && ::IsChild(Root(), focus)) focus_ = focus;
}

bool FocusRules::RestoreFocus() {
  if (focus_ == nullptr || !::IsWindow(focus_) || !::IsChild(Root(), focus_)) return false;
  ::SetFocus(focus_);
  return true;
}

void FocusRules::Forget(const Control& control) {
  if (defaultButton_ != nullptr && static_cast<const Control*>(defaultButton_) == &control) {
    defaultButton_ = nullptr;
  }
  if (focus_ == control.Handle()) focus_ = nullptr;
  std::erase_if(movedFocus_, [&](const auto& moved) {
    return moved.first == control.Handle() || moved.second == control.Handle();
  });
  if (firstFocus_ == control.Handle()) firstFocus_ = nullptr;
}

}  // namespace korvane::ui
