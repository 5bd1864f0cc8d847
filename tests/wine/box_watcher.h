// The one watcher of the window tests for the dialogs a call shows: a second
// thread finds the first dialog window (class "#32770": message boxes and the
// system's file and folder dialogs) that the calling thread shows, and acts on
// it there, while the call's own modal loop runs.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "win32/Handles.h"

namespace korvane::testing {

// A message box as another thread sees it.
struct SeenBox {
  bool Found = false;
  std::wstring Caption;
  std::vector<std::wstring> Texts;
  HWND Owner = nullptr;
  bool OwnerEnabled = true;
  bool WarningIcon = false;
};

// What the watcher does with the dialog it found; it must end the dialog.
using DialogAction = std::function<void(HWND dialog)>;

namespace detail {

struct DialogWatch {
  DWORD Thread = 0;
  const DialogAction* Act = nullptr;
  std::atomic<bool> Stop = false;
  bool Found = false;
};

inline BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
  auto& watch = *reinterpret_cast<DialogWatch*>(parameter);
  wchar_t cls[32] = {};
  ::GetClassNameW(window, cls, 32);
  if (std::wstring(cls) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
  watch.Found = true;
  (*watch.Act)(window);
  return FALSE;
}

inline DWORD WINAPI WatchForDialog(void* parameter) {
  auto& watch = *static_cast<DialogWatch*>(parameter);
  // A dialog that never closes would hang the test: give up after a while.
  const ULONGLONG start = ::GetTickCount64();
  while (!watch.Found && !watch.Stop && ::GetTickCount64() - start < 30000) {
    ::EnumThreadWindows(watch.Thread, &FindDialog, reinterpret_cast<LPARAM>(&watch));
    ::Sleep(5);
  }
  return 0;
}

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

}  // namespace detail

// Runs `call` on this thread while the watcher hands the first dialog that
// this thread shows to `act`. True when a dialog was found.
inline bool WatchDialog(const std::function<void()>& call, const DialogAction& act) {
  detail::DialogWatch watch;
  watch.Thread = ::GetCurrentThreadId();
  watch.Act = &act;
  const UniqueHandle watcher(
      ::CreateThread(nullptr, 0, &detail::WatchForDialog, &watch, 0, nullptr));
  if (!watcher) return false;
  struct StopWatcher {
    detail::DialogWatch& Watch;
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
  return watch.Found;
}

// Runs `call` while the watcher reads the first message box that this thread
// shows, as it is while open, and presses its OK button.
inline SeenBox WatchBoxes(const std::function<void()>& call) {
  SeenBox seen;
  seen.Found = WatchDialog(call, [&seen](HWND box) {
    wchar_t caption[256] = {};
    ::GetWindowTextW(box, caption, 256);
    seen.Caption = caption;
    seen.Owner = ::GetWindow(box, GW_OWNER);
    seen.OwnerEnabled = seen.Owner != nullptr && ::IsWindowEnabled(seen.Owner);
    ::EnumChildWindows(box, &detail::CollectBoxChild, reinterpret_cast<LPARAM>(&seen));
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  return seen;
}

}  // namespace korvane::testing
