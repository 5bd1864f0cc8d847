// Reading a file through read-only mapped views, the one way in which the
// program reads the files that it hashes.
//
//   MappedFile file;
//   if (!file.Open(path)) ...        // no size either
//   file.Size();                     // as the file system reported it at Open
//   if (!file.Map()) ...             // always fails for an empty file
//   FileView view = file.View(offset, std::min<int64_t>(remaining, kViewSize));
//
// Windows: CreateFileW with read access and read sharing only, so the open
// fails while anyone holds the file open for writing; CreateFileMappingW with
// PAGE_READONLY over the whole file; MapViewOfFile with FILE_MAP_READ. Only a
// disk file is kept open: a handle that GetFileType finds to be a pipe, a
// character device (NUL, CON, COM1) or anything else is closed before a byte
// is read from it, and the open fails (NotAFile() tells it).
// POSIX (native build): open/fstat/mmap; POSIX has no share modes, so a file
// open elsewhere for writing opens as usual. Only regular files open there.
//
// Reading a view can fault when the storage fails or the file is cut short by
// someone else: read views only inside ReadViewGuarded (GuardedView.h).
//
// A file of at most one view can be read instead, with one read into a
// buffer of the caller's (ReadStart): no mapping object, no view, one handle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "win32/Handles.h"

namespace korvane {

// The largest view that the program maps at a time.
inline constexpr size_t kViewSize = 1048576;

// One read-only view; unmapped when the object goes.
class FileView {
 public:
  FileView() = default;
  FileView(FileView&& other) noexcept
      : base_(std::move(other.base_)),
        data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)) {}
  FileView& operator=(FileView&& other) noexcept {
    if (this != &other) {
      base_ = std::move(other.base_);
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }

  const uint8_t* data() const noexcept { return data_; }
  size_t size() const noexcept { return size_; }
  explicit operator bool() const noexcept { return data_ != nullptr; }

 private:
  friend class MappedFile;
#ifdef _WIN32
  MappedView base_;
#else
  UniqueMmap base_;
#endif
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(MappedFile&&) noexcept = default;
  MappedFile& operator=(MappedFile&&) noexcept = default;

  // Opens `path` for reading, letting others read it too and nothing else.
  // False when the file is missing, not a file, or cannot be shared so.
  bool Open(const std::wstring& path);

  // Opens `path` as Open does, for one sequential read from its start
  // (Windows: FILE_FLAG_SEQUENTIAL_SCAN). With `knownSize` (the size its
  // directory entry gave) the system is not asked for the size; Size() is
  // then that size until QuerySize.
  bool OpenToRead(const std::wstring& path, std::optional<int64_t> knownSize);

  // Asks the system for the open file's size again; false when it cannot.
  bool QuerySize();

  // One read of up to `capacity` bytes from the file's start into `buffer`:
  // the count read (fewer than asked only at the end of the file, or when
  // the storage fails), or -1 when the read fails or nothing is open.
  int64_t ReadStart(uint8_t* buffer, size_t capacity) const;

  // True when the last Open or OpenToRead opened `path` and found it to be
  // no disk file (a pipe, a character device; POSIX: no regular file), which
  // it closed unread.
  bool NotAFile() const noexcept { return notAFile_; }

  // The size in bytes taken when the file was opened.
  int64_t Size() const noexcept { return size_; }

  // Maps the whole opened file read-only. False when nothing is open, for an
  // empty file, and when the system refuses.
  bool Map();

  // A read-only view of `length` bytes at `offset` (any offset; the view is
  // placed on the system's granularity internally). An empty view when the
  // file is not mapped, `length` is 0, the range runs past Size(), or the
  // system refuses.
  FileView View(uint64_t offset, size_t length) const;

 private:
#ifdef _WIN32
  // CreateFileW with `flags`, kept only when it is a disk file.
  bool OpenDiskFile(const std::wstring& path, unsigned long flags);

  UniqueFileHandle file_;
  UniqueHandle mapping_;
#else
  UniqueFd file_;
  bool mapped_ = false;
#endif
  int64_t size_ = 0;
  bool notAFile_ = false;
};

}  // namespace korvane
