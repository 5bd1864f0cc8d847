// Starting the real Korvane.exe as a user does, and files for it to read.
#pragma once

#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/Handles.h"

namespace e2e {

// The Windows path of the staged program, from the KORVANE_EXE environment
// variable that the test runner sets.
std::wstring ProgramPath();

// A Unix path (as handed over by the runner) in Windows form.
std::wstring DosPath(const std::wstring& unixPath);

class KorvaneProcess {
 public:
  // Starts Korvane.exe with `arguments` appended to its quoted path.
  explicit KorvaneProcess(const std::wstring& arguments);
  // Starts the program file `program` instead.
  KorvaneProcess(const std::wstring& program, const std::wstring& arguments);
  ~KorvaneProcess();
  KorvaneProcess(const KorvaneProcess&) = delete;
  KorvaneProcess& operator=(const KorvaneProcess&) = delete;

  bool Started() const { return static_cast<bool>(process_); }
  DWORD Pid() const { return pid_; }
  HANDLE Handle() const { return process_.get(); }

  // Waits for the process to end; its exit code, or STILL_ACTIVE on timeout.
  DWORD WaitForExit(DWORD timeoutMs);

 private:
  korvane::UniqueHandle process_;
  DWORD pid_ = 0;
};

// How long a start may take to show the main window.
inline constexpr DWORD kStartTimeout = 60000;

// The main window of `k` once its File Checksum tab is idle after the start;
// null when the process did not start, or the window did not show or settle.
HWND StartAndWait(KorvaneProcess& k);

// Closes the main window as its close box does and expects the process to
// end with exit code 0.
void CloseAndExpectExitZero(KorvaneProcess& k, HWND top);

// The program's settings key below HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kProgramKey[] = L"SOFTWARE\\Vellumark\\Korvane";

// Stores `size` bytes of `data` as the value `name` of the program's key, of
// the registry type `type`, as the program would find it at its next start.
void StoreValue(const wchar_t* name, DWORD type, const void* data, DWORD size);

// Each test starts as on a machine where Korvane never ran but its agreement
// was accepted: no other settings kept (the tests run one at a time in a
// prefix of their own).
class FirstStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kProgramKey);
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kProgramKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key, nullptr) == ERROR_SUCCESS) {
      const DWORD accepted = 1;
      ::RegSetValueExW(key, L"EulaAccepted", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&accepted),
                       sizeof accepted);
      ::RegCloseKey(key);
    }
  }
  void TearDown() override { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kProgramKey); }
};

// A folder of its own under the temporary folder, removed with its files.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::wstring& Path() const { return path_; }
  // Writes `bytes` to a file of that name in the folder; its full path.
  std::wstring Write(const std::wstring& name, const std::vector<unsigned char>& bytes);
  // A file of `size` bytes whose content is left to the file system (sparse).
  std::wstring Sized(const std::wstring& name, long long size);
  // Removes `path` with the folder as well.
  void Adopt(const std::wstring& path) { files_.push_back(path); }

 private:
  std::wstring path_;
  std::vector<std::wstring> files_;
};

// Bytes i mod 251 (no repeat within a block of any of the five hashes).
std::vector<unsigned char> Pattern(size_t size);

// The uppercase hex digest of `data` by the system's own provider
// (BCRYPT_MD5_ALGORITHM, BCRYPT_SHA1_ALGORITHM, ...), independent of ours.
std::wstring SystemDigest(const wchar_t* algorithm, const std::vector<unsigned char>& data);

}  // namespace e2e
