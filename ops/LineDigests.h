// What the folder scan reads out of one file's digest result for its line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/DigestRequest.h"

namespace korvane {

// The size to report for a file: the one taken when the digests' run opened
// the file, else the size in the file's directory entry.
int64_t ReportedFileSize(const TDigestResult& Result, int64_t EntrySize);

// The digest text of each kind for a line: empty for a kind not computed, for
// a file that could not be read whole and for an empty file.
using TLineDigests = std::array<std::wstring, kDigestKinds>;
TLineDigests ReadLineDigests(const TDigestResult& Result);

}  // namespace korvane
