#include "win32/LongPath.h"

namespace korvane {

std::wstring ExtendedLengthForm(std::wstring_view FullPath) {
  const auto isLetter = [](wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
  };
  if (FullPath.starts_with(L"\\\\?\\") || FullPath.starts_with(L"\\\\.\\")) {
    return std::wstring(FullPath);
  }
  if (FullPath.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + std::wstring(FullPath.substr(2));
  if (FullPath.size() >= 3 && isLetter(FullPath[0]) && FullPath[1] == L':' &&
      FullPath[2] == L'\\') {
    return L"\\\\?\\" + std::wstring(FullPath);
  }
  return std::wstring(FullPath);
}

}  // namespace korvane
