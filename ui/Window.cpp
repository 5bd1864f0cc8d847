#include "ui/Window.h"

#include <commctrl.h>

#include <string>

namespace korvane::ui {

namespace {

// The window property that holds the bound object.
constexpr wchar_t kBoundObject[] = L"Korvane.Window";
// The window property that holds the designer name's global atom.
constexpr wchar_t kDesignerName[] = L"Korvane.Name";
constexpr UINT_PTR kSubclassId = 1;

HINSTANCE ThisModule() { return ::GetModuleHandleW(nullptr); }

}  // namespace

Window::~Window() {
  DestroyHandle();
  if (nameAtom_ != 0) ::GlobalDeleteAtom(nameAtom_);
}

void Window::SetDesignerName(std::wstring_view name) {
  if (hwnd_ == nullptr || nameAtom_ != 0 || name.empty()) return;
  const std::wstring copy(name);
  nameAtom_ = ::GlobalAddAtomW(copy.c_str());
  if (nameAtom_ == 0) return;
  ::SetPropW(hwnd_, kDesignerName, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nameAtom_)));
}

std::wstring Window::DesignerNameOf(HWND window) {
  const auto atom =
      static_cast<ATOM>(reinterpret_cast<UINT_PTR>(::GetPropW(window, kDesignerName)));
  if (atom == 0) return {};
  wchar_t name[256] = {};
  const UINT length = ::GlobalGetAtomNameW(atom, name, 256);
  return std::wstring(name, length);
}

Window* Window::FromHandle(HWND window) noexcept {
  if (window == nullptr) return nullptr;
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process != ::GetCurrentProcessId()) return nullptr;
  return static_cast<Window*>(::GetPropW(window, kBoundObject));
}

std::wstring Window::Text() const {
  if (hwnd_ == nullptr) return {};
  const int length = ::GetWindowTextLengthW(hwnd_);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = ::GetWindowTextW(hwnd_, text.data(), length + 1);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

void Window::SetText(std::wstring_view text) {
  if (hwnd_ == nullptr) return;
  const std::wstring copy(text);
  ::SetWindowTextW(hwnd_, copy.c_str());
}

bool Window::Enabled() const { return hwnd_ != nullptr && ::IsWindowEnabled(hwnd_) != FALSE; }

void Window::SetEnabled(bool enabled) {
  if (hwnd_ != nullptr) ::EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

bool Window::Visible() const {
  return hwnd_ != nullptr && (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Window::SetVisible(bool visible) {
  if (hwnd_ != nullptr) ::ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Window::Repaint() {
  if (hwnd_ == nullptr) return;
  ::InvalidateRect(hwnd_, nullptr, TRUE);
  ::UpdateWindow(hwnd_);
}

void Window::CreateOwn(const wchar_t* className, DWORD exStyle, DWORD style, const RECT& bounds,
                       HWND parent, HMENU idOrMenu, std::wstring_view text) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (!::GetClassInfoExW(ThisModule(), className, &known)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Window::OwnClassProc;
    wc.hInstance = ThisModule();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    ::RegisterClassExW(&wc);
  }
  const std::wstring caption(text);
  ::CreateWindowExW(exStyle, className, caption.c_str(), style, bounds.left, bounds.top,
                    bounds.right - bounds.left, bounds.bottom - bounds.top, parent, idOrMenu,
                    ThisModule(), this);
}

void Window::CreateSystem(const wchar_t* className, DWORD exStyle, DWORD style, const RECT& bounds,
                          HWND parent, HMENU idOrMenu, std::wstring_view text) {
  const std::wstring caption(text);
  HWND window =
      ::CreateWindowExW(exStyle, className, caption.c_str(), style, bounds.left, bounds.top,
                        bounds.right - bounds.left, bounds.bottom - bounds.top, parent, idOrMenu,
                        ThisModule(), nullptr);
  if (window == nullptr) return;
  if (!::SetWindowSubclass(window, &Window::SubclassProc, kSubclassId,
                           reinterpret_cast<DWORD_PTR>(this))) {
    ::DestroyWindow(window);
    return;
  }
  subclassed_ = true;
  Bind(window);
}

void Window::DestroyHandle() noexcept {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
  // WM_NCDESTROY has unbound it; a window of another thread would not be.
  if (hwnd_ != nullptr) Unbind();
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallDefault(message, wParam, lParam);
}

LRESULT Window::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd_ == nullptr) return 0;
  return subclassed_ ? ::DefSubclassProc(hwnd_, message, wParam, lParam)
                     : ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    return HandleMessage(message, wParam, lParam);
  } catch (...) {
    // A failing handler leaves its work undone; the window lives on.
    return 0;
  }
}

void Window::Bind(HWND window) noexcept {
  hwnd_ = window;
  ::SetPropW(window, kBoundObject, this);
}

void Window::Unbind() noexcept {
  if (hwnd_ == nullptr) return;
  ::RemovePropW(hwnd_, kBoundObject);
  if (nameAtom_ != 0) ::RemovePropW(hwnd_, kDesignerName);
  if (subclassed_) ::RemoveWindowSubclass(hwnd_, &Window::SubclassProc, kSubclassId);
  subclassed_ = false;
  hwnd_ = nullptr;
}

LRESULT CALLBACK Window::OwnClassProc(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (auto* self = static_cast<Window*>(create->lpCreateParams)) self->Bind(window);
  }
  Window* self = FromHandle(window);
  if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  const LRESULT result = self->Dispatch(message, wParam, lParam);
  if (message == WM_NCDESTROY) self->Unbind();
  return result;
}

LRESULT CALLBACK Window::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR selfData) noexcept {
  auto* self = reinterpret_cast<Window*>(selfData);
  if (self == nullptr || self->hwnd_ != window) {
    return ::DefSubclassProc(window, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    self->Unbind();
    return ::DefSubclassProc(window, message, wParam, lParam);
  }
  return self->Dispatch(message, wParam, lParam);
}

}  // namespace korvane::ui
