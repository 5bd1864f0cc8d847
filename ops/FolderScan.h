// The folder scan as the Scan Folder tab runs it: the engine's scan
// (engine/FolderScan.h) with the published settings for its rules, each file
// it reports turned into a line by the template of that file's turn.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/DigestRequest.h"
#include "engine/FolderScan.h"
#include "engine/ScanChecksumFile.h"
#include "settings/ScanSettingsSnapshot.h"

namespace korvane {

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

// The scan's rules under `Settings`: its filters, the kinds its template asks
// for, and the settings themselves, which each file's line is made from.
TScanRules ScanRulesOf(std::shared_ptr<const TScanSettings> Settings);

// The line of a file reported, by `Template`.
std::wstring ScanHitLine(const TScanHit& Hit, std::wstring_view Template);

// Scans `Folder` (a backslash is appended unless it ends in one) for files
// matching `Mask`, and its sub-folders when `Recursive`. The number of lines
// handed to the sink. Passes on what the digester or the sink raise (out of
// memory); every search and file handle is closed on the way out.
uint64_t ScanFolderFiles(const std::wstring& Folder, const std::wstring& Mask, bool Recursive,
                         const TFolderScanContext& Context);

}  // namespace korvane
