#include "hash/FileDigest.h"

#include <algorithm>
#include <memory>

#include "hash/HashFactory.h"
#include "hash/UpdateTogether.h"
#include "hash/uDigestRoutines.h"
#include "win32/FileViews.h"
#include "win32/GuardedView.h"

namespace korvane {

FileDigests DigestMappedFile(const MappedFile& File, const TDigestSet& Kinds,
                             FileDigestHooks& Hooks) {
  // Objects only for what was chosen, in the fixed order in which they are fed.
  std::array<std::unique_ptr<THash>, kDigestKinds> owned;
  // Plain pointers for the guarded read, which must own nothing.
  std::array<THash*, kDigestKinds> hashes{};
  size_t count = 0;
  for (size_t i = 0; i < kDigestKinds; ++i) {
    if (!Kinds[i]) continue;
    owned[i] = MakeHash(DigestKindAt(i));
    owned[i]->Init();
    hashes[count++] = owned[i].get();
  }

  FileDigests result;
  const auto size = static_cast<uint64_t>(File.Size());
  uint64_t views = 0;
  while (result.Done < size) {
    if (Hooks.StopRequested()) {
      result.End = FileDigestEnd::Stopped;
      return result;
    }
    ++views;
    const auto length = static_cast<size_t>(std::min<uint64_t>(size - result.Done, kViewSize));
    const FileView view = File.View(result.Done, length);
    if (!view) return result;
    if (views % 2 == 1) Hooks.BeforeOddView();
    // Only raw pointers and numbers inside: nothing here needs a destructor.
    const uint8_t* data = view.data();
    const bool read = ReadViewGuarded(data, length, [&hashes, count, data, length] {
      UpdateTogether(hashes.data(), count, data, static_cast<uint32_t>(length));
    });
    if (!read) return result;
    result.Done += length;
    Hooks.AfterView(result.Done, size);
  }

  for (size_t i = 0; i < kDigestKinds; ++i) {
    if (!owned[i]) continue;
    uint8_t digest[64] = {};
    owned[i]->Final(digest);
    result.Text[i] = DigestToHex(digest, DigestTextLength(DigestKindAt(i)) / 2);
  }
  result.End = FileDigestEnd::Complete;
  return result;
}

PathDigests DigestFileAt(const std::wstring& Path, const TDigestSet& Kinds,
                         FileDigestHooks& Hooks) {
  PathDigests result;
  MappedFile file;
  if (!file.Open(Path)) return result;
  result.Size = file.Size();
  // An empty file cannot be mapped; its digests are those of no bytes.
  if (!file.Map() && file.Size() != 0) return result;
  static_cast<FileDigests&>(result) = DigestMappedFile(file, Kinds, Hooks);
  return result;
}

}  // namespace korvane
