// Checking a checksum file through the Check checksums window's own worker:
// the file read and parsed as the window reads it, every listed file checked
// on the scan's helper threads, the results taken in list order as the
// window takes them.
//
//   bench_check LISTFILE [--helpers N]
//
// Prints the counts of each result; the exit code is 0 when every file is
// OK, 1 otherwise (2: the list cannot be read or the worker not started).
// --helpers N: files checked at once (default: the program's own choice).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ops/ChecksumCheck.h"
#include "ops/FolderScanThread.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_check LISTFILE [--helpers N]\n");
    return 2;
  }
  unsigned helpers = korvane::FolderScanHelpers();
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::wcscmp(argv[i], L"--helpers") == 0)
      helpers = static_cast<unsigned>(_wtoi(argv[i + 1]));
  }
  auto listing = korvane::ReadChecksumListing(argv[1]);
  if (!listing) return 2;
  auto job = std::make_shared<korvane::TChecksumCheckJob>();
  job->Entries = std::move(listing->Entries);
  job->Helpers = helpers;
  const korvane::UniqueHandle worker = korvane::StartChecksumCheck(job);
  if (!worker) return 2;
  size_t counts[4] = {};
  for (;;) {
    const bool finished = job->Finished;
    for (const korvane::TCheckOutcome& outcome : job->TakeAll()) {
      ++counts[static_cast<int>(outcome.Result)];
    }
    if (finished) break;
    ::WaitForSingleObject(worker.get(), 1);
  }
  ::WaitForSingleObject(worker.get(), INFINITE);
  std::printf("OK %zu FAILED %zu MISSING %zu UNREADABLE %zu\n", counts[0], counts[1], counts[2],
              counts[3]);
  return counts[0] == job->Entries.size() ? 0 : 1;
}
