#include "ops/CheckWorkers.h"

#include "ops/Md5Verdict.h"
#include "ops/WorkerThread.h"

namespace korvane {

namespace {

DWORD VerifyThread(VerifyJob& job) noexcept {
  if (auto digest = ReadFileMD5(job.Path)) job.Digest = std::move(*digest);
  return 0;
}

DWORD CompareThread(CompareJob& job) noexcept {
  const auto first = ReadFileMD5(job.Path1);
  const auto second = ReadFileMD5(job.Path2);
  return CompareExitCode(first, second);
}

}  // namespace

UniqueHandle StartVerifyThread(const std::shared_ptr<VerifyJob>& job) {
  return StartJobThread<VerifyJob, &VerifyThread>(job);
}

UniqueHandle StartCompareThread(const std::shared_ptr<CompareJob>& job) {
  return StartJobThread<CompareJob, &CompareThread>(job);
}

}  // namespace korvane
