// Owners for the clipboard: the clipboard held open, and a lock on a block of
// movable global memory.
#pragma once

#ifdef _WIN32
#include <windows.h>

namespace korvane {

// OpenClipboard for the life of the object; CloseClipboard when it ends.
class ClipboardGuard {
 public:
  explicit ClipboardGuard(HWND owner) noexcept : open_(::OpenClipboard(owner) != FALSE) {}
  ~ClipboardGuard() {
    if (open_) ::CloseClipboard();
  }
  ClipboardGuard(const ClipboardGuard&) = delete;
  ClipboardGuard& operator=(const ClipboardGuard&) = delete;

  bool IsOpen() const noexcept { return open_; }

 private:
  bool open_;
};

// GlobalLock for the life of the object; GlobalUnlock when it ends.
class GlobalLockGuard {
 public:
  explicit GlobalLockGuard(HGLOBAL memory) noexcept
      : memory_(memory), data_(memory != nullptr ? ::GlobalLock(memory) : nullptr) {}
  ~GlobalLockGuard() {
    if (data_ != nullptr) ::GlobalUnlock(memory_);
  }
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;

  void* get() const noexcept { return data_; }
  // The size of the block in bytes (0 when it is not locked).
  SIZE_T Size() const noexcept { return data_ != nullptr ? ::GlobalSize(memory_) : 0; }

 private:
  HGLOBAL memory_;
  void* data_;
};

}  // namespace korvane
#endif
