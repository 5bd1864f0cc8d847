// What checking one listed file against its expected digest found, told from
// the digest engine's result for it alone: the open's own error tells a
// missing file from one that cannot be read, with no second look at the file.
#pragma once

#include <cstdint>

#include "engine/DigestRequest.h"
#include "hash/Digest.h"

namespace korvane {

enum class TCheckResult : uint8_t {
  OK,          // the digest is the expected one
  FAILED,      // read whole, another digest
  MISSING,     // no file (or no folder) at the path
  UNREADABLE,  // there, but it could not be opened or read whole
  NOT_CHECKED  // never opened: its name may not be (ListedNamePolicy.h)
};

// OK when `Actual` is `Expected` (kind and bytes); FAILED otherwise.
TCheckResult CompareDigests(const TDigest& Actual, const TDigest& Expected);

// Whether an open's error says that nothing is at the path (Windows: a file,
// path, drive or share not found, or a name that cannot be one; POSIX:
// ENOENT, ENOTDIR).
bool IsMissingError(uint32_t OpenError);

// The result of a file whose run ended (completely, or failed); a stopped
// run has none and must not be judged.
TCheckResult JudgeDigestResult(const TDigestResult& Result, const TDigest& Expected);

}  // namespace korvane
