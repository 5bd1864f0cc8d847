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

// The kinds of `kinds` that are fed in `group`.
TDigestSet InGroup(const TDigestSet& kinds, TDigestGroup group) {
  TDigestSet out{};
  for (const TDigestKindRow& row : kDigestKindTable) {
    const size_t i = DigestKindIndex(row.Id);
    out[i] = kinds[i] && row.Group == group;
  }
  return out;
}

TDigestSet Without(TDigestSet kinds, TDigestKind kind) {
  kinds[DigestKindIndex(kind)] = false;
  return kinds;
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
  const TDigestSet fast = InGroup(Kinds, TDigestGroup::Narrow);
  const TDigestSet wide = InGroup(Kinds, TDigestGroup::Wide);
  std::vector<TDigestSet> groups;
  if (Count(wide) == 0) {
    // MD5 is one chain of steps; the SHA digests beside it go apart.
    groups = {Only(fast, {K::MD5}), Without(fast, K::MD5)};
  } else {
    if (Count(fast) > 0) groups.push_back(fast);
    if (Count(wide) >= 2 && Most - groups.size() >= Count(wide)) {
      // Each wide kind on a thread of its own.
      for (const TDigestKindRow& row : kDigestKindTable) {
        if (wide[DigestKindIndex(row.Id)]) groups.push_back(OnlyDigestKind(row.Id));
      }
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
