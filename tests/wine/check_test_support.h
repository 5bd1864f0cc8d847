// What the Verify, Compare and String Hash tests share: the watcher that reads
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
#include "tests/wine/box_watcher.h"
#include "win32/ClipboardGuard.h"
#include "win32/Handles.h"

namespace korvane::testing {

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

// The clipboard is one for every test process on the display: a test that
// uses it holds this lock, a mutex named for all of them, while it runs.
class ClipboardTestLock {
 public:
  ClipboardTestLock() : mutex_(::CreateMutexW(nullptr, FALSE, L"Local\\KorvaneTestClipboard")) {
    if (mutex_) ::WaitForSingleObject(mutex_.get(), 120000);
  }
  ~ClipboardTestLock() {
    if (mutex_) ::ReleaseMutex(mutex_.get());
  }
  ClipboardTestLock(const ClipboardTestLock&) = delete;
  ClipboardTestLock& operator=(const ClipboardTestLock&) = delete;

 private:
  UniqueHandle mutex_;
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

// The width of `text` drawn on one line in the control's own font; the "&"
// that marks an access key takes no room.
inline int TextWidthIn(HWND control, std::wstring text) {
  if (const size_t sign = text.find(L'&'); sign != std::wstring::npos) text.erase(sign, 1);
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
