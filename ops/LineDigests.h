// What the folder scan reads out of one digest run for a file's line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hash/uDigestRoutines.h"

namespace korvane {

// The size to report for a file: the one the digest routine gave when it
// opened the file, else the size in the file's directory entry.
int64_t ReportedFileSize(const TFileChecksums& Checksums, int64_t EntrySize);

// The five digest texts read out of a tagged digest text; a digest that the
// text does not hold (an unreadable or empty file, a digest not asked for)
// is empty.
struct TLineDigests {
  std::wstring MD5, SHA1, SHA256, SHA384, SHA512;
};
TLineDigests ReadLineDigests(std::wstring_view Tagged);

}  // namespace korvane
