#include "tests/e2e/KorvaneProcess.h"

#include <bcrypt.h>

#include <cstdio>

#include "tests/e2e/WindowProbe.h"

namespace e2e {

std::wstring DosPath(const std::wstring& unixPath) {
  if (unixPath.size() > 1 && unixPath[1] == L':') return unixPath;  // already Windows
  // Wine maps the Unix root to drive Z:.
  std::wstring dos = L"Z:" + unixPath;
  for (auto& c : dos)
    if (c == L'/') c = L'\\';
  return dos;
}

std::wstring ProgramPath() {
  wchar_t buffer[32768] = {};
  const DWORD n = GetEnvironmentVariableW(L"KORVANE_EXE", buffer, 32768);
  return n ? DosPath(std::wstring(buffer, n)) : L"";
}

KorvaneProcess::KorvaneProcess(const std::wstring& arguments)
    : KorvaneProcess(ProgramPath(), arguments) {}

KorvaneProcess::KorvaneProcess(const std::wstring& program, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                     &pi)) {
    CloseHandle(pi.hThread);
    process_.reset(pi.hProcess);
    pid_ = pi.dwProcessId;
  }
}

KorvaneProcess::~KorvaneProcess() {
  if (process_ && WaitForExit(0) == STILL_ACTIVE) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 5000);
  }
}

DWORD KorvaneProcess::WaitForExit(DWORD timeoutMs) {
  if (WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

HWND StartAndWait(KorvaneProcess& k) {
  if (!k.Started()) return nullptr;
  HWND top = probe::WaitForMainWindow(k.Pid(), kStartTimeout);
  if (top && !probe::WaitForFileChecksumIdle(top, 60000)) return nullptr;
  return top;
}

void CloseAndExpectExitZero(KorvaneProcess& k, HWND top) {
  ::PostMessageW(top, WM_CLOSE, 0, 0);
  EXPECT_EQ(k.WaitForExit(20000), 0u);
}

void StoreValue(const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kProgramKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const korvane::UniqueKey owner(key);
  ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
}

ScratchFolder::ScratchFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  wchar_t name[64];
  swprintf(name, 64, L"korvane-e2e-%lu-%lu", GetCurrentProcessId(), GetTickCount());
  path_ = std::wstring(temp) + name;
  CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
  for (const auto& f : files_) {
    SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(f.c_str());
  }
  RemoveDirectoryW(path_.c_str());
}

std::wstring ScratchFolder::Write(const std::wstring& name,
                                  const std::vector<unsigned char>& bytes) {
  const std::wstring path = path_ + L"\\" + name;
  korvane::UniqueFileHandle f(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (f && !bytes.empty())
    WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  files_.push_back(path);
  return path;
}

std::wstring ScratchFolder::Sized(const std::wstring& name, long long size) {
  const std::wstring path = path_ + L"\\" + name;
  korvane::UniqueFileHandle f(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER end;
  end.QuadPart = size;
  if (f && SetFilePointerEx(f.get(), end, nullptr, FILE_BEGIN)) SetEndOfFile(f.get());
  files_.push_back(path);
  return path;
}

std::vector<unsigned char> Pattern(size_t size) {
  std::vector<unsigned char> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i % 251);
  return bytes;
}

namespace {
struct AlgorithmTraits {
  using Type = BCRYPT_ALG_HANDLE;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type h) noexcept { BCryptCloseAlgorithmProvider(h, 0); }
};
struct HashTraits {
  using Type = BCRYPT_HASH_HANDLE;
  static Type Invalid() noexcept { return nullptr; }
  static void Close(Type h) noexcept { BCryptDestroyHash(h); }
};
}  // namespace

std::wstring SystemDigest(const wchar_t* algorithm, const std::vector<unsigned char>& data) {
  korvane::UniqueResource<AlgorithmTraits> alg;
  if (BCryptOpenAlgorithmProvider(alg.put(), algorithm, nullptr, 0) != 0) return L"<no provider>";
  DWORD length = 0, got = 0;
  BCryptGetProperty(alg.get(), BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&length), sizeof length,
                    &got, 0);
  korvane::UniqueResource<HashTraits> hash;
  if (length > 64 || BCryptCreateHash(alg.get(), hash.put(), nullptr, 0, nullptr, 0, 0) != 0)
    return L"<no hash>";
  unsigned char digest[64] = {};
  BCryptHashData(hash.get(), const_cast<PUCHAR>(data.data()), static_cast<ULONG>(data.size()), 0);
  BCryptFinishHash(hash.get(), digest, length, 0);
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring hex;
  for (DWORD i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace e2e
