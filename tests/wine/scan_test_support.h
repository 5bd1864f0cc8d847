// Temporary folders for the folder scan's tests: made with the system's own
// calls (also beyond 260 characters, through the extended-length form) and
// removed by a small recursive delete of exactly that folder.
#pragma once

#include <windows.h>

#include <random>
#include <string>
#include <string_view>

#include "win32/Handles.h"
#include "win32/LongPath.h"

namespace korvane::testing {

// Removes a folder and everything in it, links included but never followed.
inline void RemoveTree(const std::wstring& folder) {
  const std::wstring api = ExtendedLengthForm(folder);
  WIN32_FIND_DATAW entry;
  const UniqueFind search(::FindFirstFileW((api + L"\\*").c_str(), &entry));
  if (search) {
    do {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      const std::wstring apiPath = ExtendedLengthForm(path);
      ::SetFileAttributesW(apiPath.c_str(), FILE_ATTRIBUTE_NORMAL);
      const DWORD attrs = entry.dwFileAttributes;
      if ((attrs & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attrs & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        RemoveTree(path);
      } else if ((attrs & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::RemoveDirectoryW(apiPath.c_str());
      } else {
        ::DeleteFileW(apiPath.c_str());
      }
    } while (::FindNextFileW(search.get(), &entry));
  }
  ::SetFileAttributesW(api.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::RemoveDirectoryW(api.c_str());
}

// A fresh folder in the temporary folder, removed with its content when the
// object goes.
class TempFolder {
 public:
  TempFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    std::random_device random;
    path_ = std::wstring(temp) + L"korvane-scan-" + std::to_wstring(random());
    ::CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() { RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, without a final backslash.
  const std::wstring& Path() const { return path_; }
  std::wstring operator/(std::wstring_view relative) const {
    return path_ + L"\\" + std::wstring(relative);
  }

  bool MakeFolder(std::wstring_view relative, DWORD attrs = 0) const {
    const std::wstring api = ExtendedLengthForm(*this / relative);
    if (!::CreateDirectoryW(api.c_str(), nullptr)) return false;
    return attrs == 0 || ::SetFileAttributesW(api.c_str(), attrs);
  }

  bool MakeFile(std::wstring_view relative, std::string_view bytes, DWORD attrs = 0) const {
    const std::wstring api = ExtendedLengthForm(*this / relative);
    const UniqueFileHandle file(::CreateFileW(api.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    if (!bytes.empty() && (!::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                        &written, nullptr) ||
                           written != bytes.size())) {
      return false;
    }
    return attrs == 0 || ::SetFileAttributesW(api.c_str(), attrs);
  }

 private:
  std::wstring path_;
};

}  // namespace korvane::testing
