// What the window tests share: a fresh folder of files, drops made as
// Explorer makes them, and a message pump that waits for a condition.
#pragma once

#include <windows.h>
// Needs <windows.h> first.
#include <shellapi.h>
#include <shlobj.h>
#include <winioctl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "win32/Handles.h"

namespace korvane::testing {

// A folder of its own under the temporary folder, removed with its files.
class TempFolder {
 public:
  TempFolder() : TempFolder(SystemTempPath()) {}
  // A folder of its own in `parent` (which ends with a backslash) instead.
  explicit TempFolder(const std::wstring& parent) {
    if (parent.empty()) return;
    path_ = parent + L"korvane-ui-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
            std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(counter_++);
    if (!::CreateDirectoryW(path_.c_str(), nullptr)) path_.clear();
  }
  ~TempFolder() {
    // Only an absolute folder of our own is ever removed.
    if (path_.size() < 3 || path_[1] != L':' || path_[2] != L'\\') return;
    RemoveTree(L"\\\\?\\" + path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::wstring& Path() const { return path_; }

  // Writes a file of this folder (or of a subfolder made before).
  std::wstring Write(const std::wstring& name, const std::string& bytes) const {
    if (path_.empty()) return {};
    const std::wstring file = path_ + L"\\" + name;
    WriteAt(file, bytes);
    return file;
  }

  static void WriteAt(const std::wstring& file, const std::string& bytes) {
    HANDLE h = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    if (!bytes.empty()) {
      ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    ::CloseHandle(h);
  }

  std::wstring MakeFolder(const std::wstring& name) const {
    if (path_.empty()) return {};
    const std::wstring folder = path_ + L"\\" + name;
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
  }

 private:
  static std::wstring SystemTempPath() {
    wchar_t base[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, base);
    if (length == 0 || length > MAX_PATH) return {};
    return base;
  }

  // Deletes what lies inside `folder` (a "\\?\" path, so long names are
  // reached too), then the folder. Links are removed, never followed.
  static void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring child = folder + L"\\" + name;
        const DWORD attributes = entry.dwFileAttributes;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
          RemoveTree(child);
        } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
          ::RemoveDirectoryW(child.c_str());
        } else {
          ::SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
          ::DeleteFileW(child.c_str());
        }
      } while (::FindNextFileW(find, &entry));
      ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
  }

  static inline int counter_ = 0;
  std::wstring path_;
};

// A file of `size` bytes that holds no data (sparse).
inline bool MakeSparseFile(const std::wstring& path, int64_t size) {
  const UniqueFileHandle out(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out) return false;
  DWORD ignored = 0;
  ::DeviceIoControl(out.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = size;
  return ::SetFilePointerEx(out.get(), end, nullptr, FILE_BEGIN) && ::SetEndOfFile(out.get());
}

// Bytes i = i mod 251.
inline std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

// The drop data Explorer hands over: a DROPFILES header and a double-NUL
// list of wide paths in movable global memory. WM_DROPFILES's handler frees it.
inline HDROP MakeDrop(const std::vector<std::wstring>& paths) {
  std::wstring list;
  for (const std::wstring& p : paths) {
    list += p;
    list.push_back(L'\0');
  }
  list.push_back(L'\0');
  const size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GHND, bytes);
  if (memory == nullptr) return nullptr;
  auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(),
              list.size() * sizeof(wchar_t));
  ::GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// Serves the window messages until `done` holds; false if it does not
// within a generous bound (a hung run, not a slow one).
inline bool PumpUntil(const std::function<bool()>& done, ULONGLONG limitMs = 60000) {
  const ULONGLONG start = ::GetTickCount64();
  for (;;) {
    ui::Application::ProcessMessages();
    if (done()) return true;
    if (::GetTickCount64() - start > limitMs) return false;
    ::Sleep(1);
  }
}

// Known digests of the three bytes "abc".
inline const std::wstring kAbcDigests[5] = {
    L"900150983CD24FB0D6963F7D28E17F72",
    L"A9993E364706816ABA3E25717850C26C9CD0D89D",
    L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
    L"CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134C82"
    L"5"
    L"A7",
    L"DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEE"
    L"B"
    L"BD454D4423643CE80E2A9AC94FA54CA49F",
};

// Known digests of Pattern(1048577), computed with coreutils.
inline const std::wstring kPatternMiBPlusOneDigests[5] = {
    L"79B67C7FBF43B76E5B7F182328BDC4B6",
    L"FFBC30B06F6BD51DA52F9640804C9D0C4F6E2AF2",
    L"5769F52BC3EEF28AFA39C6FC68CADB7D0BD69812AE3A3D71452F519EC3C7AA56",
    L"554BE74FBB64E77F48FF3C05C80A0AD9BF2F58D230EB20DD9D1FB0A081782938DAA2AE683F635F4D3B9CF4B9FCDC9"
    L"D"
    L"51",
    L"5E354EAB69AE16C75DF3A8A5D2A4C725E331C5163B2B96156DF815B10495CF74B0CE8C2E38811D3AFA6ABAF13D122"
    L"D"
    L"F1B07920EC402B0921F016376D9132E0EF",
};

}  // namespace korvane::testing
