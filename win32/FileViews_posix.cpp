#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "win32/FileViews.h"
#include "win32/StringConv.h"

namespace korvane {
namespace {

uint64_t PageSize() {
  static const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

}  // namespace

bool MappedFile::Open(const std::wstring& path) { return OpenToRead(path, std::nullopt); }

bool MappedFile::OpenToRead(const std::wstring& path, std::optional<int64_t> knownSize) {
  mapped_ = false;
  size_ = 0;
  notAFile_ = false;
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below.
  file_.reset(::open(WideToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file_) return false;
  // The file type is asked here in any case, and the size with it unless
  // the caller knows it.
  struct stat st;
  const bool stated = ::fstat(file_.get(), &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    notAFile_ = stated;
    file_.reset();
    return false;
  }
  size_ = knownSize ? *knownSize : static_cast<int64_t>(st.st_size);
  return true;
}

bool MappedFile::QuerySize() {
  struct stat st;
  if (!file_ || ::fstat(file_.get(), &st) != 0) return false;
  size_ = static_cast<int64_t>(st.st_size);
  return true;
}

int64_t MappedFile::ReadStart(uint8_t* buffer, size_t capacity) const {
  if (!file_) return -1;
  ssize_t read;
  do {
    read = ::pread(file_.get(), buffer, capacity, 0);
  } while (read < 0 && errno == EINTR);
  return read;
}

bool MappedFile::Map() {
  // mmap needs no mapping object; like a Win32 mapping, an empty file has none.
  mapped_ = file_ && size_ > 0;
  return mapped_;
}

FileView MappedFile::View(uint64_t offset, size_t length) const {
  FileView view;
  const auto size = static_cast<uint64_t>(size_);
  if (!mapped_ || length == 0 || offset > size || length > size - offset) return view;
  const uint64_t start = offset - offset % PageSize();
  const auto lead = static_cast<size_t>(offset - start);
  if (length > SIZE_MAX - lead) return view;
  void* base =
      ::mmap(nullptr, lead + length, PROT_READ, MAP_SHARED, file_.get(), static_cast<off_t>(start));
  if (base == MAP_FAILED) return view;
  view.base_ = UniqueMmap(base, lead + length);
  view.data_ = static_cast<const uint8_t*>(base) + lead;
  view.size_ = length;
  return view;
}

}  // namespace korvane
