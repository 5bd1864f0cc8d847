#include "engine/ScanChecksumFile.h"

#include <algorithm>

#include "engine/ChecksumLines.h"
#include "hash/HashFactory.h"
#include "hash/uDigestRoutines.h"

namespace korvane {

namespace {

std::wstring DigestOfNothing(TDigestKind Kind) {
  const auto hash = MakeHash(Kind);
  hash->Init();
  uint8_t digest[64] = {};
  hash->Final(digest);
  return DigestToHex(digest, DigestTextLength(Kind) / 2);
}

}  // namespace

TDigestSet ScanKinds(std::span<const TScannedFile> Files) {
  TDigestSet kinds{};
  for (const TScannedFile& file : Files) {
    for (size_t k = 0; k < kDigestKinds; ++k) kinds[k] = kinds[k] || file.Asked[k];
  }
  return kinds;
}

std::string ScanChecksumFile(std::wstring_view Root, std::span<const TScannedFile> Files,
                             TDigestKind Kind) {
  const std::wstring empty = DigestOfNothing(Kind);
  std::string bytes;
  for (const TScannedFile& file : Files) {
    if (!file.Asked[static_cast<size_t>(Kind)]) continue;
    std::wstring digest = ExtractTaggedDigest(file.Tagged, Kind);
    if (digest.empty() && file.Tagged.empty() && file.Size == 0) digest = empty;
    if (digest.empty()) continue;
    std::wstring path = file.Folder + file.Name;
    if (path.compare(0, Root.size(), Root) == 0) path.erase(0, Root.size());
    std::replace(path.begin(), path.end(), L'\\', L'/');
    bytes += ChecksumFileLine(digest, path);
  }
  return bytes;
}

}  // namespace korvane
