#include "ops/FileHashThread.h"

#include "ops/Messages.h"
#include "ops/WorkerThread.h"

namespace korvane {

namespace {

// Runs HashFileWithProgress on the job, then ends with exit code 0.
DWORD FileHashThread(FileHashJob& job) noexcept {
  try {
    auto report = [&job](int percent) {
      ::PostMessageW(job.ProgressWindow, kFileHashProgressMessage, static_cast<WPARAM>(percent),
                     static_cast<LPARAM>(job.RunId));
    };
    auto pause = [] { ::SleepEx(5, TRUE); };
    HashFileWithProgress(job.Path, job.Algorithms, job.Result, {report, pause});
  } catch (...) {
    // Out of memory or a failing hash object: no digests for this run.
    job.Result.Complete = false;
  }
  return 0;
}

}  // namespace

UniqueHandle StartFileHashThread(const std::shared_ptr<FileHashJob>& job) {
  return StartJobThread<FileHashJob, &FileHashThread>(job);
}

}  // namespace korvane
