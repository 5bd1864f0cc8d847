// The folder scan: one folder's files, then (when recursive) its sub-folders
// depth first, each file judged by the entry filter and digested through the
// ordered pool, reported as a typed result in enumeration order. What a
// reported file becomes (a line, a checksum file's entry) is the caller's.
//
// Enumeration follows FindFirstFileW with an attribute rule: the files pass
// lists every entry but directories; the folders pass passes over every
// entry marked hidden, system or volume label, so such a folder is never
// entered (the folder first named is scanned whatever its attributes). The
// same mask applies at every level.
//
// The rules (filters and kinds) are asked for every file considered, so a
// change applies to the next file. A file considered while others were still
// in flight was judged ahead of its turn; when its turn comes the rules are
// asked again, the file is judged by those and reported with them, and what
// was done ahead is kept where it still fits.
//
// Paths of 260 characters and more are handed to the system in the
// extended-length form; the results show the folder as the scan formed it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/DigestRequest.h"
#include "engine/EntryFilter.h"
#include "engine/ScanFilters.h"
#include "hash/DigestKind.h"

namespace korvane {

// What the scan asks of a file at a moment: whether to report it and which
// digests it needs.
struct TScanRules {
  TScanFilters Filters;
  // The kinds digested for each file reported (MD5 always, as the
  // template asks for it).
  TDigestSet Kinds = OnlyDigestKind(TDigestKind::MD5);
  // The caller's own, carried to each file reported under these rules (the
  // settings its line is made from); never looked into here.
  std::shared_ptr<const void> Owner;
};

// One file reported, in enumeration order.
struct TScanHit {
  std::wstring Folder;  // as the scan formed it, ending in one backslash
  std::wstring Name;    // with its extension, without folder
  TEntryFacts Facts;    // as its directory entry gave them
  // Its digests of Rules.Kinds, the size taken at the open, how the run ended.
  TDigestResult Digests;
  // The rules of its turn, by which it was reported.
  TScanRules Rules;
};

struct TScanContext {
  // Asked for every file considered, and again at each file's turn.
  std::function<TScanRules()> Rules;
  // Checked before every file and every folder, inside each file's digests
  // and before each report: a file whose digests were under way when it was
  // set is not reported, nor is any file after it.
  const std::atomic<bool>& Stop;
  // Receives each file reported, in order, on the scan's thread; the rules
  // of the next file's turn are asked after it returns.
  std::function<void(TScanHit)> Report;
  // None: the engine's own (DigestRequested), each helper with its own read
  // buffer.
  TFileDigester Digest = nullptr;
  // How many files may be digested at once, each on a helper thread, while
  // the reports still come in enumeration order; 1: the scan's own thread
  // digests each file as it comes.
  unsigned Helpers = 1;
};

// Scans `Folder` (a backslash is appended unless it ends in one) for files
// matching `Mask`, and its sub-folders when `Recursive`. The number of files
// reported. Passes on what the digester or the receiver raise (out of
// memory); every search and file handle is closed on the way out.
uint64_t ScanFolder(const std::wstring& Folder, const std::wstring& Mask, bool Recursive,
                    const TScanContext& Context);

}  // namespace korvane
