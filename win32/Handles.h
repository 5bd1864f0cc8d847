// The owners of the platform's handles.
#pragma once

#include <cstddef>
#include <utility>

#include "win32/UniqueResource.h"

#ifdef _WIN32
#include <windows.h>

namespace korvane {

// Threads, events, mappings, processes: NULL means nothing.
struct HandleTraits {
  using Type = HANDLE;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type h) noexcept { ::CloseHandle(h); }
};

// Files and mailslots: INVALID_HANDLE_VALUE means nothing.
struct FileHandleTraits {
  using Type = HANDLE;
  static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Type h) noexcept { ::CloseHandle(h); }
};

// A view of a file mapping or an image section.
struct MappedViewTraits {
  using Type = const void*;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type view) noexcept { ::UnmapViewOfFile(view); }
};

// An opened registry key (never one of the predefined roots).
struct KeyTraits {
  using Type = HKEY;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type key) noexcept { ::RegCloseKey(key); }
};

// A directory search from FindFirstFileW.
struct FindHandleTraits {
  using Type = HANDLE;
  static Type Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Type h) noexcept { ::FindClose(h); }
};

using UniqueHandle = UniqueResource<HandleTraits>;
using UniqueFileHandle = UniqueResource<FileHandleTraits>;
using MappedView = UniqueResource<MappedViewTraits>;
using UniqueKey = UniqueResource<KeyTraits>;
using UniqueFind = UniqueResource<FindHandleTraits>;

}  // namespace korvane

#else  // POSIX

namespace korvane {

struct FdTraits {
  using Type = int;
  static Type Invalid() noexcept { return -1; }
  static void Close(Type fd) noexcept;
};

using UniqueFd = UniqueResource<FdTraits>;

// A region from mmap, released with munmap.
class UniqueMmap {
 public:
  UniqueMmap() = default;
  UniqueMmap(void* base, size_t length) noexcept : base_(base), length_(length) {}
  UniqueMmap(UniqueMmap&& other) noexcept
      : base_(std::exchange(other.base_, nullptr)), length_(std::exchange(other.length_, 0)) {}
  UniqueMmap& operator=(UniqueMmap&& other) noexcept {
    if (this != &other) {
      reset();
      base_ = std::exchange(other.base_, nullptr);
      length_ = std::exchange(other.length_, 0);
    }
    return *this;
  }
  UniqueMmap(const UniqueMmap&) = delete;
  UniqueMmap& operator=(const UniqueMmap&) = delete;
  ~UniqueMmap() { reset(); }

  void* get() const noexcept { return base_; }
  explicit operator bool() const noexcept { return base_ != nullptr; }
  void reset() noexcept;

 private:
  void* base_ = nullptr;
  size_t length_ = 0;
};

}  // namespace korvane

#endif
