// Worker threads that carry one job each. The thread holds a reference to its
// job until it ends, also when nobody waits for it any more (the main window
// closed), so the job outlives every reader and writer.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "win32/Handles.h"

namespace korvane {

using ThreadCreator = std::function<HANDLE(LPTHREAD_START_ROUTINE entry, void* parameter)>;

// Creates a thread running entry(parameter) with default security and stack
// size; null when it cannot be created.
HANDLE CreateWorkerThread(LPTHREAD_START_ROUTINE entry, void* parameter);

// Puts `replacement` in the place of the system's thread creation (an empty
// function puts it back) and returns what was there before. A replacement
// that returns a handle must run entry(parameter) once.
ThreadCreator ReplaceThreadCreator(ThreadCreator replacement);

namespace detail {

template <class Job, DWORD (*Body)(Job&) noexcept>
DWORD WINAPI JobThreadEntry(void* parameter) noexcept {
  const std::unique_ptr<std::shared_ptr<Job>> hold(static_cast<std::shared_ptr<Job>*>(parameter));
  return Body(**hold);
}

}  // namespace detail

// Starts a thread that runs Body on the job and ends with Body's result as
// its exit code. Empty when the thread cannot be created.
template <class Job, DWORD (*Body)(Job&) noexcept>
UniqueHandle StartJobThread(const std::shared_ptr<Job>& job) {
  auto reference = std::make_unique<std::shared_ptr<Job>>(job);
  UniqueHandle thread(
      CreateWorkerThread(&detail::JobThreadEntry<Job, Body>, static_cast<void*>(reference.get())));
  // Once the thread runs, the reference is its own.
  if (thread) static_cast<void>(reference.release());
  return thread;
}

}  // namespace korvane
