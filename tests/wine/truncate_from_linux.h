// Cutting a file short from the Linux side under Wine, where Windows share
// modes do not reach: what a file cut under a read or a mapping looks like.
#pragma once

#include <windows.h>

#include <string>

namespace korvane::testing {

using UnixName = char*(CDECL*)(const wchar_t*);

// Cuts a file from the Linux side, where Windows share modes do not reach,
// with the truncate system call on its Unix path. Wine only.
inline bool TruncateFromLinux(const std::wstring& path, long length) {
  const auto toUnix = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (toUnix == nullptr) return false;
  char* unixPath = toUnix(path.c_str());
  if (unixPath == nullptr) return false;
  long result;
#if defined(__x86_64__)
  asm volatile("syscall"
               : "=a"(result)
               : "a"(76L /* truncate */), "D"(unixPath), "S"(length)
               : "rcx", "r11", "memory");
#else
  asm volatile("int $0x80"
               : "=a"(result)
               : "a"(92L /* truncate */), "b"(unixPath), "c"(length)
               : "memory");
#endif
  ::HeapFree(::GetProcessHeap(), 0, unixPath);
  return result == 0;
}

}  // namespace korvane::testing
