#include "ops/LineDigests.h"

namespace korvane {

int64_t ReportedFileSize(const TFileChecksums& Checksums, int64_t EntrySize) {
  return Checksums.Size.value_or(EntrySize);
}

TLineDigests ReadLineDigests(std::wstring_view Tagged) {
  TLineDigests d;
  d.MD5 = ExtractTaggedDigest(Tagged, TDigestKind::MD5);
  d.SHA1 = ExtractTaggedDigest(Tagged, TDigestKind::SHA1);
  d.SHA256 = ExtractTaggedDigest(Tagged, TDigestKind::SHA256);
  d.SHA384 = ExtractTaggedDigest(Tagged, TDigestKind::SHA384);
  d.SHA512 = ExtractTaggedDigest(Tagged, TDigestKind::SHA512);
  return d;
}

}  // namespace korvane
