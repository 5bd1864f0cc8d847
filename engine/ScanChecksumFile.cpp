#include "engine/ScanChecksumFile.h"

#include <algorithm>

#include "engine/ChecksumLines.h"
#include "engine/ListedName.h"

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

std::string ScanChecksumFileIn(std::wstring_view ListFolder, std::span<const TScannedFile> Files,
                               TDigestKind Kind) {
  std::string bytes;
  for (const TScannedFile& file : Files) {
    const std::optional<TDigest>& digest = file.Digests[DigestKindIndex(Kind)];
    if (!file.Asked[DigestKindIndex(Kind)] || !digest) continue;
    std::wstring path = NameToList(ListFolder, file.Folder + file.Name);
    std::replace(path.begin(), path.end(), L'\\', L'/');
    bytes += ChecksumFileLine(digest->Hex(), path);
  }
  return bytes;
}

std::vector<std::wstring> ScanLeftOut(std::wstring_view Root, std::span<const TScannedFile> Files,
                                      TDigestKind Kind) {
  std::vector<std::wstring> left;
  for (const TScannedFile& file : Files) {
    if (!file.Asked[DigestKindIndex(Kind)] || file.Digests[DigestKindIndex(Kind)]) continue;
    std::wstring path = file.Folder + file.Name;
    if (path.compare(0, Root.size(), Root) == 0) path.erase(0, Root.size());
    left.push_back(std::move(path));
  }
  return left;
}

}  // namespace korvane
