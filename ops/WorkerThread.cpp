#include "ops/WorkerThread.h"

#include <utility>

namespace korvane {

namespace {

// Used on the user-interface thread only.
ThreadCreator& Current() {
  static ThreadCreator current;
  return current;
}

}  // namespace

HANDLE CreateWorkerThread(LPTHREAD_START_ROUTINE entry, void* parameter) {
  if (Current()) return Current()(entry, parameter);
  return ::CreateThread(nullptr, 0, entry, parameter, 0, nullptr);
}

ThreadCreator ReplaceThreadCreator(ThreadCreator replacement) {
  ThreadCreator previous = std::move(Current());
  Current() = std::move(replacement);
  return previous;
}

}  // namespace korvane
