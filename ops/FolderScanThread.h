// The folder scan's worker thread: one per scan, reading its own copy of the
// folder, the mask and the recursive choice, and the published settings for
// every file. Its lines go to a result queue that the user-interface thread
// empties in batches: the first line put into an empty queue posts one
// message, and whoever handles it takes every line queued by then, so the
// lines keep the worker's order and the cost stays linear however fast they
// come. The worker hands the digesting of its files to helper threads
// (DigestAhead.h), one per processor up to a bound.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DigestHelpers.h"
#include "engine/ResultQueue.h"
#include "ops/FolderScan.h"
#include "settings/ScanSettingsSnapshot.h"
#include "win32/Handles.h"

namespace korvane {

struct FolderScanJob {
  std::wstring Folder;
  std::wstring Mask;
  bool Recursive = false;
  std::shared_ptr<const TScanSettingsSnapshot> Settings;
  // Set by Stop, and when the main window closes: the worker ends at the
  // next view of the file under way, or before the next file or folder.
  std::atomic<bool> Stop = false;
  // The lines made so far and not yet taken, in order; finished when the
  // worker ends.
  TResultQueue<std::wstring> Lines{[this] {
    if (Window) ::PostMessageW(Window, LinesMessage, RunId, 0);
  }};
  // Every file that got a line, in order: written by the worker only, and
  // read once it has ended.
  std::vector<TScannedFile> Files;
  // Receives `LinesMessage` with RunId as wParam when lines are waiting;
  // none is posted without a window (a reader that polls the queue).
  HWND Window = nullptr;
  UINT LinesMessage = 0;
  UINT_PTR RunId = 0;
  TFileDigester Digest = nullptr;  // none: the scan's own
  // Files digested at once: FolderScanHelpers() when the scan starts.
  unsigned Helpers = 1;
};

// The most files a scan digests at once, whatever the processors.
constexpr unsigned kMostScanHelpers = kMostDigestHelpers;

// How many files a scan digests at once: one per processor, at most
// kMostScanHelpers; or the count a test has set.
unsigned FolderScanHelpers();
// For tests and the benchmark: `count` files at once in every scan started
// from now on (0: the program's choice again).
void SetFolderScanHelpersForTests(unsigned count);

// Starts FolderScanThread on the job through the swappable thread creation.
// The thread keeps the job alive until it ends. Empty when it cannot start.
UniqueHandle StartFolderScanThread(const std::shared_ptr<FolderScanJob>& job);

}  // namespace korvane
