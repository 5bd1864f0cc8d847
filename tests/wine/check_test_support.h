// What the Verify, Compare and String Hash tests share: a watcher that reads
// and closes the message box a click shows, workers held back until the test
// lets them run, the clipboard's text, and how a label paints its text.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ops/WorkerThread.h"
#include "win32/ClipboardGuard.h"
#include "win32/Handles.h"

namespace korvane::testing {

// A message box as another thread sees it.
struct SeenBox {
  bool Found = false;
  std::wstring Caption;
  std::vector<std::wstring> Texts;
  HWND Owner = nullptr;
  bool WarningIcon = false;
};

namespace detail {

struct BoxWatch {
  DWORD Thread = 0;
  std::atomic<bool> Stop = false;
  SeenBox Seen;
};

inline BOOL CALLBACK CollectBoxChild(HWND child, LPARAM parameter) {
  auto& box = *reinterpret_cast<SeenBox*>(parameter);
  wchar_t cls[32] = {};
  ::GetClassNameW(child, cls, 32);
  if (std::wstring(cls) != L"Static") return TRUE;
  if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    const auto icon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
    box.WarningIcon = icon != nullptr && icon == ::LoadIconW(nullptr, IDI_WARNING);
    return TRUE;
  }
  wchar_t text[512] = {};
  ::GetWindowTextW(child, text, 512);
  if (text[0] != 0) box.Texts.push_back(text);
  return TRUE;
}

inline BOOL CALLBACK FindAndCloseBox(HWND window, LPARAM parameter) {
  auto& box = *reinterpret_cast<SeenBox*>(parameter);
  wchar_t cls[32] = {};
  ::GetClassNameW(window, cls, 32);
  if (std::wstring(cls) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
  box.Found = true;
  wchar_t caption[256] = {};
  ::GetWindowTextW(window, caption, 256);
  box.Caption = caption;
  box.Owner = ::GetWindow(window, GW_OWNER);
  ::EnumChildWindows(window, &CollectBoxChild, parameter);
  ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return FALSE;
}

inline DWORD WINAPI WatchForBox(void* parameter) {
  auto& watch = *static_cast<BoxWatch*>(parameter);
  // A box that never closes would hang the test: give up after a while.
  const ULONGLONG start = ::GetTickCount64();
  while (!watch.Seen.Found && !watch.Stop && ::GetTickCount64() - start < 30000) {
    ::EnumThreadWindows(watch.Thread, &FindAndCloseBox, reinterpret_cast<LPARAM>(&watch.Seen));
    ::Sleep(5);
  }
  return 0;
}

}  // namespace detail

// Runs `call` on this thread while a watcher reads the first message box that
// this thread shows and presses its OK button.
inline SeenBox WatchBoxes(const std::function<void()>& call) {
  detail::BoxWatch watch;
  watch.Thread = ::GetCurrentThreadId();
  const UniqueHandle watcher(::CreateThread(nullptr, 0, &detail::WatchForBox, &watch, 0, nullptr));
  if (!watcher) return {};
  struct StopWatcher {
    detail::BoxWatch& Watch;
    HANDLE Thread;
    ~StopWatcher() {
      Watch.Stop = true;
      ::WaitForSingleObject(Thread, INFINITE);
    }
  };
  {
    const StopWatcher stop{watch, watcher.get()};
    call();
  }
  return watch.Seen;
}

// Puts itself in the place of the workers' thread creation: each worker is
// created at once but waits until Release() (or, should a test never release
// it, a bound) before it runs. The destructor releases the workers, waits
// for them to end and puts the system's thread creation back.
class HeldWorkers {
 public:
  HeldWorkers() {
    previous_ = ReplaceThreadCreator(
        [this](LPTHREAD_START_ROUTINE entry, void* parameter) { return Start(entry, parameter); });
  }
  ~HeldWorkers() {
    Finish();
    ReplaceThreadCreator(std::move(previous_));
  }
  HeldWorkers(const HeldWorkers&) = delete;
  HeldWorkers& operator=(const HeldWorkers&) = delete;

  void Release() { ::SetEvent(go_.get()); }
  // Releases the workers and waits until every one has ended.
  void Finish() {
    Release();
    for (const UniqueHandle& thread : threads_) ::WaitForSingleObject(thread.get(), INFINITE);
  }
  int Created() const { return static_cast<int>(threads_.size()); }
  // Workers that have begun their own work (after the release or the bound).
  int Running() const { return running_; }

 private:
  struct Pending {
    LPTHREAD_START_ROUTINE Entry;
    void* Parameter;
    HeldWorkers* Owner;
  };

  static DWORD WINAPI Trampoline(void* parameter) {
    const std::unique_ptr<Pending> pending(static_cast<Pending*>(parameter));
    ::WaitForSingleObject(pending->Owner->go_.get(), 30000);
    ++pending->Owner->running_;
    return pending->Entry(pending->Parameter);
  }

  HANDLE Start(LPTHREAD_START_ROUTINE entry, void* parameter) {
    auto pending = std::make_unique<Pending>(Pending{entry, parameter, this});
    HANDLE thread = ::CreateThread(nullptr, 0, &Trampoline, pending.get(), 0, nullptr);
    if (thread == nullptr) return nullptr;
    static_cast<void>(pending.release());
    HANDLE own = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), thread, ::GetCurrentProcess(), &own, SYNCHRONIZE,
                      FALSE, 0);
    threads_.emplace_back(own);
    return thread;
  }

  UniqueHandle go_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::vector<UniqueHandle> threads_;
  std::atomic<int> running_ = 0;
  ThreadCreator previous_;
};

// Puts `text` on the clipboard as Unicode text, or empties the clipboard.
inline bool SetClipboardText(const std::wstring* text) {
  const ClipboardGuard clipboard(nullptr);
  if (!clipboard.IsOpen() || !::EmptyClipboard()) return false;
  if (text == nullptr) return true;
  const size_t bytes = (text->size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  {
    const GlobalLockGuard lock(memory);
    std::memcpy(lock.get(), text->c_str(), bytes);
  }
  if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    ::GlobalFree(memory);
    return false;
  }
  return true;
}

// The colour a control's parent has it paint its text in.
inline COLORREF PaintedTextColor(HWND control) {
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  ::SetTextColor(dc, RGB(1, 2, 3));
  ::SendMessageW(::GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control));
  const COLORREF color = ::GetTextColor(dc);
  ::DeleteDC(dc);
  return color;
}

// The font a control draws with.
inline LOGFONTW FontOf(HWND control) {
  LOGFONTW lf{};
  auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  ::GetObjectW(font, sizeof lf, &lf);
  return lf;
}

// The width of `text` drawn on one line in the control's own font.
inline int TextWidthIn(HWND control, const std::wstring& text) {
  HDC dc = ::GetDC(control);
  HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return size.cx;
}

}  // namespace korvane::testing
