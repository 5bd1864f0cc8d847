// Worker threads that carry one job each. The thread holds a reference to its
// job until it ends, also when nobody waits for it any more (the main window
// closed), so the job outlives every reader and writer.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "win32/Handles.h"
#include "win32/ThreadHandOff.h"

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
DWORD RunJob(std::shared_ptr<Job>& job) noexcept {
  return Body(*job);
}

}  // namespace detail

// Starts a thread, through the creator in place, that runs Body on the job
// and ends with Body's result as its exit code. The thread holds its own
// reference to the job. Empty when the thread cannot be created.
template <class Job, DWORD (*Body)(Job&) noexcept>
UniqueHandle StartJobThread(const std::shared_ptr<Job>& job) {
  return StartOwningThread<std::shared_ptr<Job>, &detail::RunJob<Job, Body>>(
      std::make_unique<std::shared_ptr<Job>>(job), CreateWorkerThread);
}

}  // namespace korvane
