#include "engine/EntryFilter.h"

namespace korvane {

TEntryVerdict JudgeEntry(const TEntryFacts& Entry, const TScanFilters& Filters,
                         FunctionRef<bool()> IsValidPE) {
  constexpr int64_t kMB = 1048576;
  if (Filters.SkipEmpty && Entry.Size == 0) return TEntryVerdict::SkipEmpty;
  if (Filters.SkipBigger && Entry.Size > int64_t{Filters.LimitMB} * kMB) {
    return TEntryVerdict::SkipBigger;
  }
  if (Filters.SkipHidden && (Entry.Attr & kAttrHidden) != 0) return TEntryVerdict::SkipHidden;
  if (Filters.SkipSystem && (Entry.Attr & kAttrSystem) != 0) return TEntryVerdict::SkipSystem;
  if (Filters.ValidPEOnly && !IsValidPE()) return TEntryVerdict::SkipNotValidPE;
  return TEntryVerdict::Report;
}

}  // namespace korvane
