#include "hash/DigestCrew.h"

#include <algorithm>
#include <atomic>

namespace korvane {
namespace {

std::atomic<size_t> gForcedGroups = 0;

size_t Count(const TDigestSet& kinds) {
  return static_cast<size_t>(std::count(kinds.begin(), kinds.end(), true));
}

TDigestSet Only(const TDigestSet& kinds, std::initializer_list<TDigestKind> wanted) {
  TDigestSet out{};
  for (const TDigestKind kind : wanted) {
    out[static_cast<size_t>(kind)] = kinds[static_cast<size_t>(kind)];
  }
  return out;
}

}  // namespace

DigestCrew::DigestCrew(unsigned Busy) {
  const size_t forced = gForcedGroups.load();
  if (forced != 0) {
    most_ = allowed_ = std::min(forced, kMostDigestGroups) - 1;
    return;
  }
  const unsigned processors = CrewThread::Processors();
  const size_t free = processors > Busy ? processors - Busy : 0;
  most_ = allowed_ = std::min(free, kMostDigestGroups - 1);
}

CrewThread* DigestCrew::Helper(size_t Index) {
  if (Index == 0 || Index > allowed_ || Index > helpers_.size()) return nullptr;
  std::unique_ptr<CrewThread>& helper = helpers_[Index - 1];
  if (!helper) helper = std::make_unique<CrewThread>();
  return helper->Started() ? helper.get() : nullptr;
}

std::vector<TDigestSet> SplitDigestGroups(const TDigestSet& Kinds, size_t Most) {
  if (Most <= 1 || Count(Kinds) <= 1) return {Kinds};
  using K = TDigestKind;
  const TDigestSet fast = Only(Kinds, {K::MD5, K::SHA1, K::SHA256});
  const TDigestSet wide = Only(Kinds, {K::SHA384, K::SHA512});
  std::vector<TDigestSet> groups;
  if (Count(wide) == 0) {
    // MD5 is one chain of steps; the SHA digests beside it go apart.
    groups = {Only(fast, {K::MD5}), Only(fast, {K::SHA1, K::SHA256})};
  } else {
    if (Count(fast) > 0) groups.push_back(fast);
    if (Count(wide) == 2 && Most - groups.size() >= 2) {
      groups.push_back(Only(wide, {K::SHA384}));
      groups.push_back(Only(wide, {K::SHA512}));
    } else {
      groups.push_back(wide);
    }
  }
  groups.erase(std::remove_if(groups.begin(), groups.end(),
                              [](const TDigestSet& g) { return Count(g) == 0; }),
               groups.end());
  // More groups than threads: the last ones go together.
  while (groups.size() > Most) {
    for (size_t i = 0; i < kDigestKinds; ++i) groups[groups.size() - 2][i] |= groups.back()[i];
    groups.pop_back();
  }
  return groups;
}

void ForceDigestGroupsForTests(size_t Most) { gForcedGroups = Most; }

size_t ForcedDigestGroups() { return gForcedGroups.load(); }

}  // namespace korvane
