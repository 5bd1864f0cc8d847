#include <cstring>
#include <memory>
#include <new>

#include "app/IpcPathReceived.h"
#include "win32/IpcWire.h"
#include "win32/SrwLock.h"

namespace korvane {

// A path on its way to the window. It lives on the sending thread, which
// waits until the window's thread is done with it; the posted message names
// it by number only, so that a message that is never handled (its window
// went) leaves nothing behind, and a stray message of the same number is
// never taken for a pointer.
struct IpcPendingPath {
  std::wstring_view Path;
  HWND Window = nullptr;
  UINT Message = 0;
  LPARAM Number = 0;
  bool Armed = false;  // a posted message or a timer of the window names it
  bool Taken = false;
  bool Done = false;
  IpcPendingPath* Next = nullptr;
};

namespace {

// The paths not yet done with, oldest first. Each window is told of one
// path at a time, the oldest it has not taken: that one is armed, and when
// the window takes it the next one is.
SrwLock gLock;
CONDITION_VARIABLE gChanged = CONDITION_VARIABLE_INIT;
IpcPendingPath* gPending = nullptr;
LPARAM gLastNumber = 0;

// wParam carries this object's address, which no other process knows; it
// also names the window timer that holds back the next path.
const char kGuard = 0;

WPARAM GuardValue() noexcept { return reinterpret_cast<WPARAM>(&kGuard); }

class Locked : public SrwLock::Exclusive {
 public:
  Locked() noexcept : Exclusive(gLock) {}
};

// Under the lock.
void Append(IpcPendingPath& pending) noexcept {
  IpcPendingPath** link = &gPending;
  while (*link != nullptr) link = &(*link)->Next;
  *link = &pending;
}

// Under the lock.
void Unlink(IpcPendingPath& pending) noexcept {
  for (IpcPendingPath** link = &gPending; *link != nullptr; link = &(*link)->Next) {
    if (*link == &pending) {
      *link = pending.Next;
      return;
    }
  }
}

// Under the lock: the oldest path that `window` has not taken, or null.
IpcPendingPath* OldestWaiting(HWND window) noexcept {
  for (IpcPendingPath* p = gPending; p != nullptr; p = p->Next) {
    if (p->Window == window && !p->Taken) return p;
  }
  return nullptr;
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

// On the window's thread: input or painting waits for it.
bool InputOrPaintWaits() noexcept {
  return (HIWORD(::GetQueueStatus(QS_INPUT | QS_PAINT)) & (QS_INPUT | QS_PAINT)) != 0;
}

// A long burst drains in slices: the paths told one after another within
// kSliceMs of the slice's start are posted; the next one waits for the timer,
// so that input, painting and every other message that waits come first
// however fast the paths come. Touched only on the window's thread.
constexpr DWORD kSliceMs = 40;
DWORD gSliceStart = 0;
bool gSliceOpen = false;

// A timer message is made only when no posted message, no input and no
// painting waits: the armed path is handed to the window then, directly,
// and a new slice begins.
void CALLBACK HandArmedPath(HWND window, UINT, UINT_PTR id, DWORD) noexcept {
  ::KillTimer(window, id);
  gSliceStart = ::GetTickCount();
  gSliceOpen = true;
  UINT message = 0;
  LPARAM number = 0;
  {
    const Locked locked;
    const IpcPendingPath* armed = OldestWaiting(window);
    if (armed == nullptr || !armed->Armed) return;
    message = armed->Message;
    number = armed->Number;
  }
  ::SendMessageW(window, message, GuardValue(), number);
}

// On the window's thread, for the path just armed. A posted message comes
// before the input and the painting that wait, so while they wait, or once
// the slice is over, the path is held back by a timer instead; so too when
// the queue is full, which only this thread can drain.
void TellWindow(HWND window, UINT message, LPARAM number) noexcept {
  if (gSliceOpen && ::GetTickCount() - gSliceStart >= kSliceMs) gSliceOpen = false;
  if (gSliceOpen && !InputOrPaintWaits() && ::PostMessageW(window, message, GuardValue(), number)) {
    return;
  }
  if (::SetTimer(window, GuardValue(), USER_TIMER_MINIMUM, &HandArmedPath) != 0) return;
  ::PostMessageW(window, message, GuardValue(), number);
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
  pending.Window = window;
  pending.Message = message;
  LPARAM tell = 0;  // the number to post, when this path is armed here
  {
    const Locked locked;
    if (++gLastNumber == 0) ++gLastNumber;  // 0 is never a path's number
    pending.Number = gLastNumber;
    Append(pending);
    // The only path the window has not taken: nothing tells it of this one
    // otherwise.
    if (OldestWaiting(window) == &pending) {
      pending.Armed = true;
      tell = pending.Number;
    }
  }
  const bool queued = tell == 0 || Post(window, message, tell);
  const Locked locked;
  while (queued && !pending.Done) {
    // A window that went before it took the path never will.
    if (!locked.Wait(gChanged, kWindowCheckMs) && !pending.Taken && !::IsWindow(window)) {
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
  IpcPendingPath next;  // what the window is told of the next path, if any
  {
    const Locked locked;
    for (IpcPendingPath* p = gPending; p != nullptr; p = p->Next) {
      if (p->Number == lParam && p->Armed && !p->Taken) {
        p->Taken = true;
        pending_ = p;
        break;
      }
    }
    if (pending_ == nullptr) return;
    // The next path is armed now, before this one is handled, so that a
    // run this path starts, and serves messages meanwhile, meets it too.
    if (IpcPendingPath* waiting = OldestWaiting(pending_->Window)) {
      waiting->Armed = true;
      next.Window = waiting->Window;
      next.Message = waiting->Message;
      next.Number = waiting->Number;
    }
  }
  if (next.Number != 0) TellWindow(next.Window, next.Message, next.Number);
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
