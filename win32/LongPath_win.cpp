#include <windows.h>

#include "win32/LongPath.h"

namespace korvane {

std::wstring PathForFileApi(const std::wstring& Path) {
  if (Path.size() < MAX_PATH) return Path;
  std::wstring full(Path.size() + MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(Path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return ExtendedLengthForm(Path);
    if (length < full.size()) {
      full.resize(length);
      return ExtendedLengthForm(full);
    }
    full.resize(length);  // the size needed, terminator included
  }
}

}  // namespace korvane
