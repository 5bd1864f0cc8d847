#include <windows.h>

#include "win32/FileViews.h"

namespace korvane {
namespace {

uint64_t AllocationGranularity() {
  static const uint64_t granularity = [] {
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return static_cast<uint64_t>(info.dwAllocationGranularity);
  }();
  return granularity;
}

}  // namespace

bool MappedFile::OpenDiskFile(const std::wstring& path, unsigned long flags) {
  mapping_.reset();
  size_ = 0;
  notAFile_ = false;
  file_.reset(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            flags, nullptr));
  if (!file_) return false;
  // A pipe, a console or another device would answer reads too: it is closed
  // before anything is read from it, let alone mapped.
  if (::GetFileType(file_.get()) != FILE_TYPE_DISK) {
    file_.reset();
    notAFile_ = true;
    return false;
  }
  return true;
}

bool MappedFile::Open(const std::wstring& path) {
  if (!OpenDiskFile(path, FILE_ATTRIBUTE_NORMAL)) return false;
  if (!QuerySize()) {
    file_.reset();
    return false;
  }
  return true;
}

bool MappedFile::OpenToRead(const std::wstring& path, std::optional<int64_t> knownSize) {
  if (!OpenDiskFile(path, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN)) return false;
  if (knownSize) {
    size_ = *knownSize;
  } else if (!QuerySize()) {
    file_.reset();
    return false;
  }
  return true;
}

bool MappedFile::QuerySize() {
  LARGE_INTEGER size;
  if (!file_ || !::GetFileSizeEx(file_.get(), &size)) return false;
  size_ = size.QuadPart;
  return true;
}

int64_t MappedFile::ReadStart(uint8_t* buffer, size_t capacity) const {
  if (!file_ || capacity > MAXDWORD) return -1;
  OVERLAPPED at{};  // from offset 0, wherever an earlier read left the pointer
  DWORD read = 0;
  if (!::ReadFile(file_.get(), buffer, static_cast<DWORD>(capacity), &read, &at)) {
    return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  }
  return read;
}

bool MappedFile::Map() {
  if (!file_) return false;
  mapping_.reset(::CreateFileMappingW(file_.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  return static_cast<bool>(mapping_);
}

FileView MappedFile::View(uint64_t offset, size_t length) const {
  FileView view;
  const auto size = static_cast<uint64_t>(size_);
  if (!mapping_ || length == 0 || offset > size || length > size - offset) return view;
  const uint64_t start = offset - offset % AllocationGranularity();
  const auto lead = static_cast<size_t>(offset - start);
  if (length > SIZE_MAX - lead) return view;
  view.base_.reset(::MapViewOfFile(mapping_.get(), FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                                   static_cast<DWORD>(start), lead + length));
  if (!view.base_) return view;
  view.data_ = static_cast<const uint8_t*>(view.base_.get()) + lead;
  view.size_ = length;
  return view;
}

}  // namespace korvane
