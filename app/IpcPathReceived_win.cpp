#include <cstring>
#include <memory>
#include <new>

#include "app/IpcPathReceived.h"
#include "app/IpcWire.h"

namespace korvane {

// A path on its way to the window. It lives on the sending thread, which
// waits until the window's thread is done with it; the posted message names
// it by number only, so that a message that is never handled (its window
// went) leaves nothing behind, and a stray message of the same number is
// never taken for a pointer.
struct IpcPendingPath {
  std::wstring_view Path;
  LPARAM Number = 0;
  bool Taken = false;
  bool Done = false;
  IpcPendingPath* Next = nullptr;
};

namespace {

// The paths posted and not yet done with, newest first.
SRWLOCK gLock = SRWLOCK_INIT;
CONDITION_VARIABLE gChanged = CONDITION_VARIABLE_INIT;
IpcPendingPath* gPending = nullptr;
LPARAM gLastNumber = 0;

// wParam carries this object's address, which no other process knows.
const char kGuard = 0;

WPARAM GuardValue() noexcept { return reinterpret_cast<WPARAM>(&kGuard); }

class Locked {
 public:
  Locked() noexcept { ::AcquireSRWLockExclusive(&gLock); }
  ~Locked() { ::ReleaseSRWLockExclusive(&gLock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

// Under the lock.
void Unlink(IpcPendingPath& pending) noexcept {
  for (IpcPendingPath** link = &gPending; *link != nullptr; link = &(*link)->Next) {
    if (*link == &pending) {
      *link = pending.Next;
      return;
    }
  }
}

// How often the sender looks whether the window still exists while it waits.
constexpr DWORD kWindowCheckMs = 100;

// Posts the message; a full queue is waited out. False when the window is gone.
bool Post(HWND window, UINT message, LPARAM number) noexcept {
  while (!::PostMessageW(window, message, GuardValue(), number)) {
    if (!::IsWindow(window)) return false;
    ::Sleep(1);
  }
  return true;
}

}  // namespace

void IpcPathReceived(HWND window, UINT message, const void* payload, uint32_t payloadSize,
                     void* /*reply*/, uint32_t /*replySize*/) noexcept {
  const uint32_t length = IpcPathLength(payload, payloadSize);
  const std::unique_ptr<wchar_t[]> copy(new (std::nothrow) wchar_t[length + size_t{1}]);
  if (!copy) return;
  std::memcpy(copy.get(), payload, length * sizeof(wchar_t));
  copy[length] = L'\0';

  IpcPendingPath pending;
  pending.Path = std::wstring_view(copy.get(), length);
  {
    const Locked locked;
    if (++gLastNumber == 0) ++gLastNumber;  // 0 is never a path's number
    pending.Number = gLastNumber;
    pending.Next = gPending;
    gPending = &pending;
  }
  const bool posted = Post(window, message, pending.Number);
  const Locked locked;
  while (posted && !pending.Done) {
    // A window that went before it took the path never will.
    if (!::SleepConditionVariableSRW(&gChanged, &gLock, kWindowCheckMs, 0) && !pending.Taken &&
        !::IsWindow(window)) {
      break;
    }
  }
  Unlink(pending);
}

TIpcHandler IpcPathHandler(HWND window, UINT message) {
  return [window, message](const void* payload, uint32_t payloadSize, void* reply,
                           uint32_t replySize) {
    IpcPathReceived(window, message, payload, payloadSize, reply, replySize);
  };
}

IpcPathHandling::IpcPathHandling(WPARAM wParam, LPARAM lParam) noexcept {
  if (wParam != GuardValue() || lParam == 0) return;
  const Locked locked;
  for (IpcPendingPath* p = gPending; p != nullptr; p = p->Next) {
    if (p->Number == lParam && !p->Taken) {
      p->Taken = true;
      pending_ = p;
      return;
    }
  }
}

IpcPathHandling::~IpcPathHandling() {
  if (pending_ == nullptr) return;
  {
    const Locked locked;
    pending_->Done = true;
  }
  ::WakeAllConditionVariable(&gChanged);
}

std::wstring_view IpcPathHandling::Path() const noexcept {
  return pending_ != nullptr ? pending_->Path : std::wstring_view();
}

}  // namespace korvane
