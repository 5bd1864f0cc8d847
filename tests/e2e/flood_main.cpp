// korvane-flood: writes a burst of requests to the running Korvane's
// mailslot and tells what its process did meanwhile.
//   korvane-flood COUNT SIZE [PATH] [close]
// COUNT requests of SIZE bytes each; each names PATH (a file to hash) or,
// without PATH or with "-", a file that does not exist. With "close" the
// main window is sent WM_CLOSE once a tenth of the replies came, and the
// time the process took to end is printed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/e2e/MailslotFlood.h"
#include "tests/e2e/WindowProbe.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    fputs("usage: korvane-flood COUNT SIZE [PATH|-] [close]\n", stderr);
    return 1;
  }
  const auto count = static_cast<uint32_t>(_wtoi(argv[1]));
  const auto size = static_cast<uint32_t>(_wtoi(argv[2]));
  const std::wstring path = argc > 3 ? argv[3] : L"-";
  const bool close = argc > 4 && std::wstring(argv[4]) == L"close";
  HWND top = probe::WaitForMainWindow(0, 60000);
  if (!top) {
    fputs("korvane-flood: no main window\n", stderr);
    return 2;
  }
  DWORD pid = 0;
  ::GetWindowThreadProcessId(top, &pid);
  const korvane::UniqueHandle process(
      ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, pid));
  const int threadsBefore = e2e::ThreadsOf(pid);
  const e2e::ProcessMemory before = e2e::MemoryOf(process.get());

  const bool junk = path == L"-";
  e2e::MailslotFlood flood(count, size, junk ? L"Z:\\no\\such\\file-" : path, !junk,
                           static_cast<int32_t>(::GetCurrentProcessId()));
  if (!flood.Start()) {
    fputs("korvane-flood: cannot start\n", stderr);
    return 3;
  }
  const ULONGLONG start = ::GetTickCount64();
  int mostThreads = threadsBefore;
  ULONGLONG slowestNull = 0;
  int nullProbes = 0, nullFailed = 0;
  ULONGLONG closeTook = 0;
  bool closeSent = false, ended = false;
  while (flood.Replies() < count && ::GetTickCount64() - start < 900000) {
    mostThreads = std::max(mostThreads, e2e::ThreadsOf(pid));
    const ULONGLONG sent = ::GetTickCount64();
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(top, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) {
      slowestNull = std::max(slowestNull, ::GetTickCount64() - sent);
    } else {
      ++nullFailed;
    }
    ++nullProbes;
    if (close && !closeSent && flood.Replies() >= count / 10) {
      closeSent = true;
      const ULONGLONG posted = ::GetTickCount64();
      ::PostMessageW(top, WM_CLOSE, 0, 0);
      ended = ::WaitForSingleObject(process.get(), 60000) == WAIT_OBJECT_0;
      closeTook = ::GetTickCount64() - posted;
      break;
    }
    ::Sleep(100);
  }
  const ULONGLONG took = ::GetTickCount64() - start;
  const e2e::ProcessMemory after = e2e::MemoryOf(process.get());
  printf("requests written: %u of %u (%u bytes each, %s)\n", flood.Written(), count, size,
         junk ? "missing files" : "an existing file");
  printf("replies: %u in %.1f s\n", flood.Replies(), static_cast<double>(took) / 1000);
  printf("threads: %d before, at most %d during\n", threadsBefore, mostThreads);
  if (!close || !ended) {
    printf(
        "memory: working set %.1f MB before, %.1f MB after, peak %.1f MB; private %.1f MB "
        "after, peak %.1f MB\n",
        before.WorkingSet / 1048576.0, after.WorkingSet / 1048576.0,
        after.PeakWorkingSet / 1048576.0, after.Private / 1048576.0, after.PeakPrivate / 1048576.0);
  }
  printf("WM_NULL: %d probes, slowest answer %llu ms, %d unanswered within 30 s\n", nullProbes,
         slowestNull, nullFailed);
  if (close)
    printf("WM_CLOSE: process %s after %llu ms\n", ended ? "ended" : "still running", closeTook);
  return 0;
}
