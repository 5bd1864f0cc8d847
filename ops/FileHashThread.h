// The File Checksum worker thread: one per run, reading its own copy of the
// run's inputs and posting its progress to the main window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ops/FileHashRun.h"
#include "win32/Handles.h"

namespace korvane {

struct FileHashJob {
  std::wstring Path;
  AlgorithmSet Algorithms{};
  // Receives kFileHashProgressMessage with RunId.
  HWND ProgressWindow = nullptr;
  UINT_PTR RunId = 0;
  // Written by the worker; read only after it has ended.
  FileHashResult Result;
};

// Starts FileHashThread on the job (default security and stack size). The
// thread keeps the job alive until it ends, also when nobody waits for it any
// more. Empty when the thread cannot be created.
UniqueHandle StartFileHashThread(const std::shared_ptr<FileHashJob>& job);

}  // namespace korvane
