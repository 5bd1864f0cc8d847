#include "ops/FileHashRun.h"

#include <algorithm>
#include <memory>

#include "hash/UpdateTogether.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"
#include "ops/ProgressPercent.h"
#include "win32/FileViews.h"
#include "win32/GuardedView.h"

namespace korvane {

namespace {

std::unique_ptr<THash> MakeHash(TDigestKind kind) {
  switch (kind) {
    case TDigestKind::MD5:
      return std::make_unique<TMD5>();
    case TDigestKind::SHA1:
      return std::make_unique<TSHA1>();
    case TDigestKind::SHA256:
      return std::make_unique<TSHA256>();
    case TDigestKind::SHA384:
      return std::make_unique<TSHA384>();
    case TDigestKind::SHA512:
      return std::make_unique<TSHA512>();
  }
  return nullptr;
}

struct Slot {
  size_t Index;
  std::unique_ptr<THash> Hash;
};

}  // namespace

void HashFileWithProgress(const std::wstring& path, const AlgorithmSet& algorithms,
                          FileHashResult& result, const FileHashHooks& hooks) {
  hooks.Report(0);
  if (std::none_of(algorithms.begin(), algorithms.end(), [](bool chosen) { return chosen; })) {
    return;
  }
  std::array<Slot, kFileHashAlgorithms> slots;
  size_t count = 0;
  for (size_t i = 0; i < kFileHashAlgorithms; ++i) {
    if (algorithms[i]) slots[count++] = Slot{i, MakeHash(AlgorithmKind(i))};
  }
  // Plain pointers for the guarded read, which must own nothing.
  std::array<THash*, kFileHashAlgorithms> hashes{};
  for (size_t i = 0; i < count; ++i) hashes[i] = slots[i].Hash.get();

  bool failed = false;
  bool hashedAny = false;
  {
    MappedFile file;
    if (file.Open(path) && file.Map()) {
      const auto size = static_cast<uint64_t>(file.Size());
      uint64_t remaining = size;
      uint64_t offset = 0;
      uint64_t views = 0;
      for (size_t i = 0; i < count; ++i) hashes[i]->Init();
      while (remaining > 0) {
        ++views;
        const auto length = static_cast<size_t>(std::min<uint64_t>(remaining, kViewSize));
        const FileView view = file.View(offset, length);
        if (!view) {
          failed = true;
          break;
        }
        if (views % 2 == 1) hooks.PauseBeforeOddView();
        hashedAny = true;
        const uint8_t* data = view.data();
        const bool read = ReadViewGuarded(data, length, [&hashes, count, data, length] {
          // The same as updating each in the table's order, in one pass.
          UpdateTogether(hashes.data(), count, data, static_cast<uint32_t>(length));
        });
        if (!read) {
          failed = true;
          break;
        }
        remaining -= length;
        offset += length;
        hooks.Report(ProgressPercent(offset, size));
      }
      hooks.Report(ProgressPercent(offset, size));
      if (!failed) {
        for (size_t i = 0; i < count; ++i) {
          uint8_t digest[64] = {};
          const TDigestKind kind = AlgorithmKind(slots[i].Index);
          hashes[i]->Final(digest);
          result.Digests[slots[i].Index] = DigestToHex(digest, DigestTextLength(kind) / 2);
        }
        result.Complete = true;
      }
    }
  }
  if (!failed && hashedAny) hooks.Report(100);
}

}  // namespace korvane
