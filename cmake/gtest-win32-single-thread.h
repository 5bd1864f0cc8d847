// GoogleTest is built single-threaded on Windows (see the top CMakeLists.txt),
// but its Windows death tests still hold their handles in an AutoHandle, which
// it declares for its thread-safe mode only; this is that owner.
#pragma once
#include <windows.h>

namespace testing {
namespace internal {
class AutoHandle {
 public:
  typedef void* Handle;
  AutoHandle() : handle_(INVALID_HANDLE_VALUE) {}
  explicit AutoHandle(Handle handle) : handle_(handle) {}
  ~AutoHandle() { Reset(); }
  AutoHandle(const AutoHandle&) = delete;
  AutoHandle& operator=(const AutoHandle&) = delete;
  Handle Get() const { return handle_; }
  void Reset() { Reset(INVALID_HANDLE_VALUE); }
  void Reset(Handle handle) {
    if (handle == handle_) return;
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_;
};
}  // namespace internal
}  // namespace testing
