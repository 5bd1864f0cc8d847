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
#include <vector>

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
// as the scan formed it, ending in a backslash), to be saved in `Root`.
std::string ScanChecksumFile(std::wstring_view Root, std::span<const TScannedFile> Files,
                             TDigestKind Kind);

// The same to be saved in `ListFolder` (a full path ending in a backslash):
// each name relative to that folder when it is on the files' drive or share
// ("../" where needed), else the file's full path, as NameToList gives it.
std::string ScanChecksumFileIn(std::wstring_view ListFolder, std::span<const TScannedFile> Files,
                               TDigestKind Kind);

// The files asked for `Kind` that have no digest of it (they could not be
// read whole), by their names relative to `Root`, in the scan's order: those
// a checksum file of `Kind` leaves out.
std::vector<std::wstring> ScanLeftOut(std::wstring_view Root, std::span<const TScannedFile> Files,
                                      TDigestKind Kind);

}  // namespace korvane
