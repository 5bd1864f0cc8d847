// The Verify and Compare workers: each reads its own copies of the paths
// taken on the user-interface thread before it starts, touches no control,
// and hands back only its own result.
#pragma once

#include <memory>
#include <string>

#include "win32/Handles.h"

namespace korvane {

struct VerifyJob {
  std::wstring Path;
  // The file's MD5 digest text, or the empty text when the file could not
  // be read. Written by the worker; read only after it has ended.
  std::wstring Digest;
};

// Starts the Verify worker; empty when the thread cannot be created.
UniqueHandle StartVerifyThread(const std::shared_ptr<VerifyJob>& job);

struct CompareJob {
  std::wstring Path1;
  std::wstring Path2;
};

// Starts the Compare worker, which ends with one of the exit codes of
// CompareExitCode; empty when the thread cannot be created.
UniqueHandle StartCompareThread(const std::shared_ptr<CompareJob>& job);

}  // namespace korvane
