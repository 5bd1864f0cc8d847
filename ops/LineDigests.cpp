#include "ops/LineDigests.h"

namespace korvane {

int64_t ReportedFileSize(const TDigestResult& Result, int64_t EntrySize) {
  return Result.Size.value_or(EntrySize);
}

TLineDigests ReadLineDigests(const TDigestResult& Result) {
  TLineDigests texts;
  if (Result.Size == 0) return texts;
  for (size_t k = 0; k < kDigestKinds; ++k) texts[k] = DigestText(Result.Digests[k]);
  return texts;
}

}  // namespace korvane
