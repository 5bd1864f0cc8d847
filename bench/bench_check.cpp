// Checking a checksum file through the engine's check runner, as the Check
// checksums window does: the file read and parsed on the runner's thread,
// every listed file checked on the pool's helper threads, the outcomes taken
// in list order in batches, as the window takes them.
//
//   bench_check LISTFILE [--helpers N]
//
// Prints the counts of each result; the exit code is 0 when every file is
// OK, 1 otherwise (2: the list cannot be read or the runner not started).
// --helpers N: files checked at once (default: the program's own choice).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <variant>

#include "engine/CheckRows.h"
#include "engine/CheckRunner.h"
#include "ops/FolderScanThread.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_check LISTFILE [--helpers N]\n");
    return 2;
  }
  korvane::TCheckOptions options;
  options.Helpers = korvane::FolderScanHelpers();
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::wcscmp(argv[i], L"--helpers") == 0)
      options.Helpers = static_cast<unsigned>(_wtoi(argv[i + 1]));
  }
  korvane::TCheckRunner runner(korvane::TCheckListJob{argv[1], std::nullopt, false}, options);
  if (!runner.Start()) return 2;
  korvane::TCheckCounts counts;
  for (;;) {
    const bool finished = runner.Finished();
    for (const korvane::TCheckNews& news : runner.TakeAll()) {
      const auto* outcome = std::get_if<korvane::TCheckOutcome>(&news);
      if (outcome == nullptr) continue;
      switch (outcome->Result) {
        case korvane::TCheckResult::OK:
          ++counts.Ok;
          break;
        case korvane::TCheckResult::FAILED:
          ++counts.Failed;
          break;
        case korvane::TCheckResult::MISSING:
          ++counts.Missing;
          break;
        case korvane::TCheckResult::UNREADABLE:
          ++counts.Unreadable;
          break;
        case korvane::TCheckResult::NOT_CHECKED:
          ++counts.NotChecked;
          break;
      }
    }
    if (finished) break;
    runner.Wait(1);
  }
  const korvane::TCheckEnd end = runner.End();
  if (end == korvane::TCheckEnd::ListMissing || end == korvane::TCheckEnd::ListUnreadable) return 2;
  std::printf("OK %zu FAILED %zu MISSING %zu UNREADABLE %zu NOT CHECKED %zu\n", counts.Ok,
              counts.Failed, counts.Missing, counts.Unreadable, counts.NotChecked);
  return end == korvane::TCheckEnd::Complete && counts.Ok == counts.Checked() ? 0 : 1;
}
