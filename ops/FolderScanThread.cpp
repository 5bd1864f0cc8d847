#include "ops/FolderScanThread.h"

#include <algorithm>
#include <utility>

#include "ops/WorkerThread.h"

namespace korvane {

namespace {

// 0: the program's own choice.
std::atomic<unsigned> gHelpersForTests = 0;

// Scans the job's folder into its queue, then ends with exit code 0.
DWORD FolderScanThread(FolderScanJob& job) noexcept {
  try {
    const TFolderScanContext context{*job.Settings,
                                     job.Stop,
                                     [&job](std::wstring line) { job.Lines.Push(std::move(line)); },
                                     job.Digest,
                                     job.Helpers,
                                     [&job](TScannedFile file) { job.Files.push_back(std::move(file)); }};
    ScanFolderFiles(job.Folder, job.Mask, job.Recursive, context);
  } catch (...) {
    // Out of memory or a failing hash object: the scan ends here, with the
    // lines made so far.
  }
  job.Lines.Finish();
  return 0;
}

}  // namespace

unsigned FolderScanHelpers() {
  const unsigned chosen = gHelpersForTests.load();
  if (chosen != 0) return chosen;
  SYSTEM_INFO system;
  ::GetSystemInfo(&system);
  return DigestHelpersFor(system.dwNumberOfProcessors);
}

void SetFolderScanHelpersForTests(unsigned count) { gHelpersForTests = count; }

UniqueHandle StartFolderScanThread(const std::shared_ptr<FolderScanJob>& job) {
  return StartJobThread<FolderScanJob, &FolderScanThread>(job);
}

}  // namespace korvane
