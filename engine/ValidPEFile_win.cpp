#include <windows.h>

#include "engine/ValidPEFile.h"
#include "win32/Handles.h"

namespace korvane {

bool IsValidPEFile(const std::wstring& Path) {
  UniqueHandle section;
  {
    const UniqueFileHandle file(::CreateFileW(Path.c_str(), GENERIC_READ | GENERIC_EXECUTE,
                                              FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    section.reset(
        ::CreateFileMappingW(file.get(), nullptr, PAGE_EXECUTE_READ | SEC_IMAGE, 0, 0, nullptr));
  }
  if (section) return true;
  return HasMZSignature(Path);
}

bool HasMZSignature(const std::wstring& Path) {
  const UniqueFileHandle file(::CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  unsigned char head[64] = {};
  DWORD read = 0;
  if (!::ReadFile(file.get(), head, sizeof head, &read, nullptr)) return false;
  return read >= 2 && head[0] == 'M' && head[1] == 'Z';
}

}  // namespace korvane
