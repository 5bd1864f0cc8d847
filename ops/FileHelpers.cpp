#include "ops/FileHelpers.h"

#include <windows.h>

#include "win32/Handles.h"

namespace korvane {

bool IsExistingFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<int64_t> TryGetFileSizeByName(const std::wstring& path) {
  UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return std::nullopt;
  return size.QuadPart;
}

int64_t GetFileSizeByName(const std::wstring& path) {
  return TryGetFileSizeByName(path).value_or(0);
}

int64_t FileSizeToShow(const std::wstring& path) {
  if (const auto size = TryGetFileSizeByName(path)) return *size;
  WIN32_FILE_ATTRIBUTE_DATA entry{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &entry) ||
      (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return 0;
  }
  return static_cast<int64_t>((uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow);
}

}  // namespace korvane
