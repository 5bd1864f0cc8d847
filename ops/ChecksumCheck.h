// Checking files against expected digests: the worker of the Check checksums
// window. Each file is digested once, with its own kind only, on the folder
// scan's helper threads (DigestAhead.h), several files at once; the results
// come back in list order through a queue that the user-interface thread
// empties in batches (the first result put into an empty queue posts one
// message). A stop ends every file under way within one view.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ChecksumLines.h"
#include "hash/DigestKind.h"
#include "win32/Handles.h"
#include "win32/SrwLock.h"

namespace korvane {

enum class TCheckResult { OK, FAILED, MISSING, UNREADABLE };

struct TCheckEntry {
  std::wstring Path;  // the form to open
  TDigestKind Kind = TDigestKind::MD5;
  std::wstring Hex;  // expected, either letter case
};

struct TCheckOutcome {
  size_t Index = 0;  // into the job's entries
  TCheckResult Result = TCheckResult::OK;
};

// What the helpers touch while they digest: the stop flag, and the bytes fed
// so far over all files (for the progress bar).
struct TCheckFlags {
  std::atomic<bool> Stop = false;
  std::atomic<uint64_t> Fed = 0;
};

struct TChecksumCheckJob {
  TCheckFlags Flags;
  std::vector<TCheckEntry> Entries;
  // Receives `Message` with RunId as wParam when outcomes are waiting.
  HWND Window = nullptr;
  UINT Message = 0;
  UINT_PTR RunId = 0;
  unsigned Helpers = 1;

  // Adds an outcome; true when the queue was empty before it.
  bool Push(TCheckOutcome outcome);
  // Every outcome queued so far, in list order; the queue is then empty.
  std::vector<TCheckOutcome> TakeAll();
  // Set when the worker has put its last outcome (all checked, or stopped).
  std::atomic<bool> Finished = false;

 private:
  SrwLock lock_;
  std::vector<TCheckOutcome> queue_;
};

// OK when `Actual` (this program's digest text) is `Expected` in any letter
// case; FAILED otherwise.
TCheckResult CompareDigests(std::wstring_view Actual, std::wstring_view Expected);

// A checksum file read for a check: every entry and bad line in order, and
// for each entry the file to check (its name relative to the checksum
// file's folder, either slash, unless absolute; paths of any length).
struct TChecksumListing {
  std::vector<TChecksumItem> Items;
  std::vector<TCheckEntry> Entries;
  std::vector<size_t> EntryItems;  // the item of each entry
};
// None when the file cannot be read.
std::optional<TChecksumListing> ReadChecksumListing(const std::wstring& path);

// Starts the worker on the job through the swappable thread creation; empty
// when it cannot start. The thread keeps the job alive until it ends.
UniqueHandle StartChecksumCheck(const std::shared_ptr<TChecksumCheckJob>& job);

}  // namespace korvane
