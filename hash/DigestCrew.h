// The digest kinds of one file spread over up to three threads: the caller's
// and up to two long-lived helpers that a run keeps for all its files. Each
// view is mapped once, by the caller, fed to every group (each reading it
// under its own guard, so a fault under the view fails every group that
// meets it) and released once all have returned.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "hash/DigestKind.h"
#include "win32/CrewThread.h"

namespace korvane {

// The most threads that the kinds of one file are spread over.
inline constexpr size_t kMostDigestGroups = 3;

class DigestCrew {
 public:
  // Helpers beside the caller's thread: at most two, and no more than the
  // processors beyond the caller's (`Busy` of them taken by others already);
  // none is started before a file needs it.
  explicit DigestCrew(unsigned Busy = 1);
  DigestCrew(const DigestCrew&) = delete;
  DigestCrew& operator=(const DigestCrew&) = delete;

  // How many groups a file may be split into now: 1 + the helpers allowed.
  size_t MostGroups() const noexcept { return 1 + allowed_; }
  // The helpers it may have at most, whatever is allowed now.
  size_t MostHelpers() const noexcept { return most_; }
  // Allows `Helpers` of them (at most MostHelpers()) for the files from now
  // on; for a caller that shares the processors with other work.
  void Allow(size_t Helpers) noexcept { allowed_ = Helpers < most_ ? Helpers : most_; }
  // The helper for group `Index` (1 or 2), started when first asked for;
  // null when it cannot be started.
  CrewThread* Helper(size_t Index);

 private:
  size_t most_;
  size_t allowed_;
  std::array<std::unique_ptr<CrewThread>, kMostDigestGroups - 1> helpers_;
};

// The groups in which the chosen kinds are fed, at most `Most`, each fed by
// one thread: MD5, SHA-1 and SHA-256 together (they are fed interleaved),
// SHA-384 and SHA-512 together (they share the vector rounds) or apart when
// a third thread is free; MD5 apart from the other two when they are alone.
// One group when `Most` is 1 or one kind is chosen.
std::vector<TDigestSet> SplitDigestGroups(const TDigestSet& Kinds, size_t Most);

// For tests: every crew made from now on allows `Most` groups whatever the
// processors (0: the processors decide again).
void ForceDigestGroupsForTests(size_t Most);
// The groups forced by a test; 0 when none.
size_t ForcedDigestGroups();

}  // namespace korvane
