// korvane-probe: tells from outside what Korvane's window shows.
//   korvane-probe show [TIMEOUT_MS]   wait for the File Checksum run to end,
//                                     print its fields, one "name: text" a line
//   korvane-probe close               close the main window
//   korvane-probe key PATH            print the default text of the key PATH
//                                     under HKEY_CLASSES_ROOT, as this build's
//                                     registry view holds it
// Exit code 0 when the window was found (and, for show, became idle); for
// key, 0 when the key has a default text and 1 when it has none.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/e2e/WindowProbe.h"

namespace {

void PrintLine(const std::wstring& name, const std::wstring& text) {
  std::wstring line = name + L": " + text + L"\n";
  const int n = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), out.data(), n,
                      nullptr, nullptr);
  fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring verb = argc > 1 ? argv[1] : L"show";
  if (verb == L"key") {
    wchar_t text[4096] = {};
    DWORD bytes = sizeof text - sizeof(wchar_t);
    if (argc < 3 || RegGetValueW(HKEY_CLASSES_ROOT, argv[2], nullptr, RRF_RT_REG_SZ, nullptr, text,
                                 &bytes) != ERROR_SUCCESS) {
      return 1;
    }
    PrintLine(L"default", text);
    return 0;
  }
  const DWORD timeout = argc > 2 ? static_cast<DWORD>(_wtoi(argv[2])) : 600000;
  HWND top = probe::WaitForMainWindow(0, 60000);
  if (!top) {
    fputs("korvane-probe: the main window did not appear\n", stderr);
    return 2;
  }
  if (verb == L"close") {
    PostMessageW(top, WM_CLOSE, 0, 0);
    return 0;
  }
  const bool idle = probe::WaitForFileChecksumIdle(top, timeout);
  for (const auto& name : probe::kFileChecksumFields)
    PrintLine(name, probe::ControlText(top, name));
  fflush(stdout);
  if (!idle) {
    fputs("korvane-probe: the run did not end in time\n", stderr);
    return 3;
  }
  return 0;
}
