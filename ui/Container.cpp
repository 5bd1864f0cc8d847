#include "ui/Container.h"

#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Palette.h"

namespace korvane::ui {

namespace {

// The control of the layer that `window` is, or null.
Control* ControlOf(HWND window) {
  Window* object = Window::FromHandle(window);
  return object != nullptr ? object->AsControl() : nullptr;
}

}  // namespace

COLORREF Container::BackgroundColor() const { return Palette::Color(background_); }

HBRUSH Container::BackgroundBrush() const { return Palette::Brush(background_); }

void Container::SetBackgroundRole(Role role) {
  background_ = role;
  if (HWND self = ContainerHandle()) ::InvalidateRect(self, nullptr, TRUE);
}

bool Container::HandleContainerMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      if (lParam == 0) return false;
      const auto from = reinterpret_cast<HWND>(lParam);
      auto* child = ControlOf(from);
      // A control's own notification carries its identifier; a command such
      // as IDOK that merely names the focused window is not one.
      if (child == nullptr || LOWORD(wParam) != ::GetDlgCtrlID(from) ||
          !child->HandleCommand(HIWORD(wParam))) {
        return false;
      }
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header == nullptr) return false;
      auto* child = ControlOf(header->hwndFrom);
      return child != nullptr && child->HandleNotify(*header, result);
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      auto* child = ControlOf(reinterpret_cast<HWND>(lParam));
      if (child == nullptr) return false;
      HBRUSH brush = child->HandleCtlColor(reinterpret_cast<HDC>(wParam));
      if (brush == nullptr) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    case WM_NEXTDLGCTL:
      // A control asks its parent to move the focus on, as in a dialog: the
      // form does it for the whole window.
      if (ContainerHandle() == ContainerForm().Handle()) return false;
      result = ::SendMessageW(ContainerForm().Handle(), message, wParam, lParam);
      return true;
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
      RECT client{};
      ::GetClientRect(ContainerHandle(), &client);
      ::FillRect(reinterpret_cast<HDC>(wParam), &client, BackgroundBrush());
      result = 1;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace korvane::ui
