// One C++ object per window handle. The object is bound to its window the
// moment the window exists and unbound when the window goes away; messages
// reach the object's HandleMessage, and no exception ever leaves the window
// procedure.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace korvane::ui {

class Control;

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const noexcept { return hwnd_; }

  // The object bound to a window of this process, or null.
  static Window* FromHandle(HWND window) noexcept;
  // The designer name a window of this layer carries, in any process; empty
  // for a window without one.
  static std::wstring DesignerNameOf(HWND window);

  std::wstring Text() const;
  void SetText(std::wstring_view text);
  bool Enabled() const;
  // Virtual for controls made of more than one window.
  virtual void SetEnabled(bool enabled);
  bool Visible() const;
  virtual void SetVisible(bool visible);
  // Invalidates the whole window and paints it now.
  void Repaint();

  // The control this window is, or null for a window that is none (a form).
  virtual Control* AsControl() noexcept { return nullptr; }

 protected:
  Window() = default;

  // A window of one of the layer's own classes (registered on first use).
  void CreateOwn(const wchar_t* className, DWORD exStyle, DWORD style, const RECT& bounds,
                 HWND parent, HMENU idOrMenu, std::wstring_view text = {});
  // A window of a system class, subclassed so that its messages pass here.
  void CreateSystem(const wchar_t* className, DWORD exStyle, DWORD style, const RECT& bounds,
                    HWND parent, HMENU idOrMenu, std::wstring_view text = {});
  // Puts the designer name on the window, where other programs can read it:
  // a global atom in the window property "Korvane.Name".
  void SetDesignerName(std::wstring_view name);
  // Destroys the window now (derived classes call it from their destructors
  // so that the last messages still find them whole).
  void DestroyHandle() noexcept;

  // Every message of the window passes here; the default passes it on.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The processing the window would get without this object.
  LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK OwnClassProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self) noexcept;
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  void Bind(HWND window) noexcept;
  void Unbind() noexcept;

  HWND hwnd_ = nullptr;
  bool subclassed_ = false;
  ATOM nameAtom_ = 0;
};

// The size of a rectangle given as left, top, width, height.
inline RECT Bounds(int left, int top, int width, int height) {
  return RECT{left, top, left + width, top + height};
}

}  // namespace korvane::ui
