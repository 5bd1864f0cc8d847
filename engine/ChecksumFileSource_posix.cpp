#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "engine/ChecksumReader.h"
#include "win32/Handles.h"
#include "win32/StringConv.h"

namespace korvane {
namespace {

class TFileSource final : public TByteSource {
 public:
  explicit TFileSource(UniqueFd File) : file_(std::move(File)) {}

  std::optional<size_t> Read(void* Buffer, size_t Size) override {
    for (;;) {
      const ssize_t got = ::read(file_.get(), Buffer, Size);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) return std::nullopt;
    }
  }

 private:
  UniqueFd file_;
};

}  // namespace

std::unique_ptr<TByteSource> OpenChecksumFileSource(const std::wstring& Path) {
  UniqueFd file(::open(WideToUtf8(Path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file) return nullptr;
  // Regular files only: a FIFO or a device could block or never end.
  struct stat st;
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  return std::make_unique<TFileSource>(std::move(file));
}

}  // namespace korvane
