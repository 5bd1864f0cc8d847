// The folder scan's body, run by its worker: one folder's files, then (when
// recursive) its sub-folders depth first, each file judged by the entry
// filter and turned into a line by the template.
//
// Enumeration follows FindFirstFileW with an attribute rule: the files pass
// lists every entry but directories; the folders pass passes over every
// entry marked hidden, system or volume label, so such a folder is never
// entered (the folder first named is scanned whatever its attributes). The
// same mask applies at every level.
//
// Paths of 260 characters and more are handed to the system in the
// extended-length form; the lines show the folder as the scan formed it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/DigestRequest.h"
#include "engine/ScanChecksumFile.h"
#include "ops/LineTemplate.h"
#include "settings/ScanSettingsSnapshot.h"

namespace korvane {

// Digests a file for its line: the engine's own digester unless a test
// gives another (TDigestAhead).
struct TFolderScanContext {
  // Read for every file considered, so a change applies to the next file.
  const TScanSettingsSnapshot& Settings;
  // Checked before every file and every folder, inside each file's digests
  // and before each line: a file whose digests were under way when it was
  // set gets no line, nor does any file after it.
  const std::atomic<bool>& Stop;
  // Receives each line, in order.
  std::function<void(std::wstring)> Line;
  // None: the engine's own (DigestRequested), each helper with its own read
  // buffer.
  TFileDigester Digest = nullptr;
  // How many files may be digested at once, each on a helper thread, while
  // the lines still come in enumeration order; 1: the scan's own thread
  // digests each file as it comes.
  unsigned Helpers = 1;
  // Receives each file that gets a line, just before its line (none: not
  // wanted).
  std::function<void(TScannedFile)> File = nullptr;
};

// Scans `Folder` (a backslash is appended unless it ends in one) for files
// matching `Mask`, and its sub-folders when `Recursive`. The number of lines
// handed to the sink. Passes on what the digester or the sink raise (out of
// memory); every search and file handle is closed on the way out.
uint64_t ScanFolderFiles(const std::wstring& Folder, const std::wstring& Mask, bool Recursive,
                         const TFolderScanContext& Context);

}  // namespace korvane
