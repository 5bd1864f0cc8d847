#include "ops/FileHashThread.h"

#include "ops/Messages.h"

namespace korvane {

namespace {

using JobReference = std::shared_ptr<FileHashJob>;

// Runs HashFileWithProgress on the job, then ends with exit code 0.
DWORD WINAPI FileHashThread(void* parameter) noexcept {
  const std::unique_ptr<JobReference> hold(static_cast<JobReference*>(parameter));
  FileHashJob& job = **hold;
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
  auto reference = std::make_unique<JobReference>(job);
  UniqueHandle thread(::CreateThread(nullptr, 0, &FileHashThread, reference.get(), 0, nullptr));
  // Once the thread runs, the reference is its own.
  if (thread) static_cast<void>(reference.release());
  return thread;
}

}  // namespace korvane
