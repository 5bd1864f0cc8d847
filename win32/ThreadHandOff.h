// Handing a record to a new thread. The record has one owner at a time: the
// starting thread until the new thread exists, then the new thread, which
// frees it when its body returns. If no thread can be created, the record is
// freed by the caller's side at once.
#pragma once

#include <windows.h>

#include <memory>

#include "win32/Handles.h"

namespace korvane {

// Creates a thread running entry(parameter); null when it cannot. The
// default is the system's CreateThread with default security and stack.
using ThreadCreateFn = HANDLE (*)(LPTHREAD_START_ROUTINE entry, void* parameter);

inline HANDLE CreatePlainThread(LPTHREAD_START_ROUTINE entry, void* parameter) {
  return ::CreateThread(nullptr, 0, entry, parameter, 0, nullptr);
}

namespace detail {

template <class Record, DWORD (*Body)(Record&) noexcept>
DWORD WINAPI OwningThreadEntry(void* parameter) noexcept {
  const std::unique_ptr<Record> owned(static_cast<Record*>(parameter));
  return Body(*owned);
}

}  // namespace detail

// Starts a thread, made by `create`, that runs Body on the record and ends
// with Body's result as its exit code. Empty when the thread cannot be made.
template <class Record, DWORD (*Body)(Record&) noexcept>
UniqueHandle StartOwningThread(std::unique_ptr<Record> record,
                               ThreadCreateFn create = CreatePlainThread) {
  UniqueHandle thread(create(&detail::OwningThreadEntry<Record, Body>, record.get()));
  // Once the thread exists, the record is its own.
  if (thread) static_cast<void>(record.release());
  return thread;
}

}  // namespace korvane
