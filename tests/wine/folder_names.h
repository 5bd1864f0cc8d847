// What a folder holds, by name, for tests that check nothing is left behind.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "win32/Handles.h"

namespace korvane::testing {

// The names in a folder, sorted, without "." and "..".
inline std::vector<std::wstring> NamesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry{};
  const UniqueFind search(::FindFirstFileW((folder + L"\\*").c_str(), &entry));
  if (!search) return names;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(search.get(), &entry));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace korvane::testing
