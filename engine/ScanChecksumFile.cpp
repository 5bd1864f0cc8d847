#include "engine/ScanChecksumFile.h"

#include <algorithm>

#include "engine/ChecksumLines.h"

namespace korvane {

TDigestSet ScanKinds(std::span<const TScannedFile> Files) {
  TDigestSet kinds{};
  for (const TScannedFile& file : Files) {
    for (size_t k = 0; k < kDigestKinds; ++k) kinds[k] = kinds[k] || file.Asked[k];
  }
  return kinds;
}

std::string ScanChecksumFile(std::wstring_view Root, std::span<const TScannedFile> Files,
                             TDigestKind Kind) {
  std::string bytes;
  for (const TScannedFile& file : Files) {
    const std::optional<TDigest>& digest = file.Digests[DigestKindIndex(Kind)];
    if (!file.Asked[DigestKindIndex(Kind)] || !digest) continue;
    std::wstring path = file.Folder + file.Name;
    if (path.compare(0, Root.size(), Root) == 0) path.erase(0, Root.size());
    std::replace(path.begin(), path.end(), L'\\', L'/');
    bytes += ChecksumFileLine(digest->Hex(), path);
  }
  return bytes;
}

}  // namespace korvane
