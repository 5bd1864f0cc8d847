#include <windows.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/ChecksumReader.h"
#include "win32/Handles.h"
#include "win32/LongPath.h"

namespace korvane {
namespace {

class TFileSource final : public TByteSource {
 public:
  explicit TFileSource(UniqueFileHandle File) : file_(std::move(File)) {}

  std::optional<size_t> Read(void* Buffer, size_t Size) override {
    const DWORD asked =
        static_cast<DWORD>(std::min<size_t>(Size, std::numeric_limits<DWORD>::max()));
    DWORD got = 0;
    if (!::ReadFile(file_.get(), Buffer, asked, &got, nullptr)) return std::nullopt;
    return got;
  }

 private:
  UniqueFileHandle file_;
};

}  // namespace

std::unique_ptr<TByteSource> OpenChecksumFileSource(const std::wstring& Path) {
  UniqueFileHandle file(::CreateFileW(PathForFileApi(Path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return nullptr;
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) return nullptr;
  return std::make_unique<TFileSource>(std::move(file));
}

}  // namespace korvane
