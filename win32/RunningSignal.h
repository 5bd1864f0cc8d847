// A thread's word to its starter that it runs its own code.
//
// Under 32-bit Wine a process that ends while one of its threads is still
// being set up can crash in that thread's start-up code (its signal handling
// runs before the thread's state is in place). A thread that stays until the
// process ends therefore tells its starter when it runs, and the starter
// waits for that before it goes on: the process can then end at any moment.
#pragma once

#include <windows.h>

#include "win32/Handles.h"

namespace korvane {

class TRunningSignal {
 public:
  TRunningSignal() noexcept : event_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

  // The new thread's first step.
  void Tell() const noexcept {
    if (event_) ::SetEvent(event_.get());
  }

  // Returns once `thread` has told, or has ended. One thread at a time.
  void WaitFor(HANDLE thread) const noexcept {
    if (!event_) return;  // no event to be told through: nothing to wait for
    const HANDLE either[] = {event_.get(), thread};
    ::WaitForMultipleObjects(2, either, FALSE, INFINITE);
  }

 private:
  UniqueHandle event_;
};

}  // namespace korvane
