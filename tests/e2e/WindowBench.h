// Runs of the real program driven from outside for the benchmarks, as a
// person drives them: the Check checksums window's list check and the Scan
// Folder tab's scan, with the window's answers to WM_NULL, the process's
// memory and the times of what the window shows, from the press of the
// button on. Each run reports "name: value" lines (times in milliseconds,
// memory in MiB).
#pragma once

#include <windows.h>

#include <string>

#include "tests/e2e/WindowWatch.h"

namespace probe {

struct WatchOptions {
  DWORD EveryMs = 10;        // between two WM_NULL sends
  DWORD StopAfterMs = 0;     // press Stop this long after the start (0: never)
  DWORD TimeoutMs = 600000;  // give up on the run after this long
};

struct ListCheckOptions : WatchOptions {
  std::wstring List;  // the checksum file
  long Rows = -1;     // the rows the list gets (-1: unknown)
};

// Opens the Check checksums window from the main window's File menu unless
// it is open, sets its checksum-file field, presses Check list and waits
// until the check has ended (Stop disabled, Check list enabled after the
// press was handled; with Rows and no Stop, the summary's counts add up to
// them) or a message box shows. 0 when the run ended; 2 without a window,
// 3 on timeout.
int RunListCheck(const ListCheckOptions& options, std::wstring& report);

struct FolderScanOptions : WatchOptions {
  std::wstring Folder;
  std::wstring Mask = L"*";
};

// Sets the Scan Folder tab's folder and mask, presses Scan and waits until
// the scan has ended (Scan enabled, Stop disabled, the summary line last in
// the output area). Exit codes as RunListCheck's.
int RunFolderScan(const FolderScanOptions& options, std::wstring& report);

// The "answers" lines of a report.
std::wstring DescribeAnswers(const AnswerTimes& times);

// The "memory" lines of a report: the largest values seen and the peaks.
std::wstring DescribeMemory(const e2e::ProcessMemory& memory);

}  // namespace probe
