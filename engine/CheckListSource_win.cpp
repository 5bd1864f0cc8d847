#include <windows.h>

#include <algorithm>

#include "engine/CheckListSource.h"
#include "win32/Handles.h"
#include "win32/LongPath.h"

namespace korvane {

namespace {

class TFileBytes final : public TCheckBytes {
 public:
  explicit TFileBytes(UniqueFileHandle file) : file_(std::move(file)) {}
  std::optional<size_t> Read(void* Buffer, size_t Size) override {
    DWORD read = 0;
    if (!::ReadFile(file_.get(), Buffer, static_cast<DWORD>(std::min<size_t>(Size, 1 << 30)), &read,
                    nullptr)) {
      return std::nullopt;
    }
    return read;
  }

 private:
  UniqueFileHandle file_;
};

std::wstring AnsiToWide(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length =
      ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(std::max(length, 0)), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        length);
  return text;
}

}  // namespace

TCheckListOpen OpenCheckList(const std::wstring& Path, std::optional<TDigestKind>) {
  UniqueFileHandle file(::CreateFileW(PathForFileApi(Path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return {nullptr, static_cast<uint32_t>(::GetLastError())};
  return {ReadCheckList(std::make_unique<TFileBytes>(std::move(file)), &AnsiToWide), 0};
}

}  // namespace korvane
