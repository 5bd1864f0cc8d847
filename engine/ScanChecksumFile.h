// Checksum files written from a folder scan's own results: one line per
// scanned file in coreutils' binary-mode form, "HEX *relative/path", with
// forward slashes, relative to the scanned folder, escaped as coreutils
// escapes, in UTF-8 without a byte-order mark, LF line ends, no summary, in
// the scan's order. Only files whose digest of that kind was computed are
// listed; an empty file has the digest of zero bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hash/Digest.h"
#include "hash/DigestKind.h"

namespace korvane {

// One file as the scan met it.
struct TScannedFile {
  std::wstring Folder;  // as the scan formed it, ending in a backslash
  std::wstring Name;
  // As the digests' run gave them: the size when the file could be opened,
  // and the digest of each kind asked for when it was read whole (an empty
  // file has those of no bytes).
  std::optional<int64_t> Size;
  TDigests Digests;
  // The kinds asked for this file: MD5 and the others of its template.
  TDigestSet Asked{};
};

// Each kind asked for at least one file.
TDigestSet ScanKinds(std::span<const TScannedFile> Files);

// The checksum file of `Kind` for the files of a scan of `Root` (the folder
// as the scan formed it, ending in a backslash).
std::string ScanChecksumFile(std::wstring_view Root, std::span<const TScannedFile> Files,
                             TDigestKind Kind);

}  // namespace korvane
