#include <sys/mman.h>
#include <unistd.h>

#include "win32/Handles.h"

namespace korvane {

void FdTraits::Close(int fd) noexcept { ::close(fd); }

void UniqueMmap::reset() noexcept {
  if (base_ != nullptr) ::munmap(base_, length_);
  base_ = nullptr;
  length_ = 0;
}

}  // namespace korvane
