// How many files the engine digests at once by default: one helper per
// processor, up to kMostDigestHelpers (past that the files' reads, not the
// processors, bound a run). The folder scan, the check and korvane-sum all
// start from this count.
#pragma once

#include <algorithm>

namespace korvane {

inline constexpr unsigned kMostDigestHelpers = 8;

inline constexpr unsigned DigestHelpersFor(unsigned Processors) {
  return std::clamp<unsigned>(Processors, 1, kMostDigestHelpers);
}

}  // namespace korvane
