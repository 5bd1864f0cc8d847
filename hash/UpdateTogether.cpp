#include "hash/UpdateTogether.h"

#include <typeinfo>

#include "hash/blocks.h"
#include "hash/feed.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"

namespace korvane {

struct FeedTogether {
  // Slots of the interleaved MD5 / SHA-1 / SHA-256 function, and the SHA-512
  // family (TSHA384 and TSHA512 alike).
  enum class Kind : uint8_t { Md5, Sha1, Sha256, Sha512 };

  // One object's share of a joint update once its head and tail are taken:
  // the whole blocks still to be compressed into its chaining words.
  struct Part {
    Kind kind;
    uint32_t* words32;  // CurrentHash of TMD5, TSHA1, TSHA256
    uint64_t* words64;  // CurrentHash of TSHA384, TSHA512
    WholeBlocks blocks;
    bool done;
  };

  // Objects that may be fed together: initialized, and of exactly one of the
  // five classes (a derived class may have an Update of its own).
  static bool KindOf(const THash& Hash, Kind& K) {
    if (!Hash.Initialized()) return false;
    const std::type_info& type = typeid(Hash);
    if (type == typeid(TMD5)) {
      K = Kind::Md5;
    } else if (type == typeid(TSHA1)) {
      K = Kind::Sha1;
    } else if (type == typeid(TSHA256)) {
      K = Kind::Sha256;
    } else if (type == typeid(TSHA384) || type == typeid(TSHA512)) {
      K = Kind::Sha512;
    } else {
      return false;
    }
    return true;
  }

  // What the object's Update does, except the compression of the whole blocks.
  template <class T, class Fn>
  static WholeBlocks TakeEnds(T& Hash, Fn Compress, const void* Buffer, uint32_t Size) {
    AddBitCount(Hash.LenHi, Hash.LenLo, Size);
    return AbsorbEnds(
        Hash.HashBuffer, Hash.Index, Buffer, Size,
        [&](const uint8_t* data, size_t nblocks) { Compress(Hash.CurrentHash, data, nblocks); });
  }

  static Part Begin(THash& Hash, Kind K, const void* Buffer, uint32_t Size) {
    Part part{K, nullptr, nullptr, {nullptr, 0}, false};
    switch (K) {
      case Kind::Md5: {
        auto& h = static_cast<TMD5&>(Hash);
        part.words32 = h.CurrentHash;
        part.blocks = TakeEnds(h, blocks::ActiveMd5(), Buffer, Size);
        break;
      }
      case Kind::Sha1: {
        auto& h = static_cast<TSHA1&>(Hash);
        part.words32 = h.CurrentHash;
        part.blocks = TakeEnds(h, blocks::ActiveSha1(), Buffer, Size);
        break;
      }
      case Kind::Sha256: {
        auto& h = static_cast<TSHA256&>(Hash);
        part.words32 = h.CurrentHash;
        part.blocks = TakeEnds(h, blocks::ActiveSha256(), Buffer, Size);
        break;
      }
      case Kind::Sha512: {
        auto& h = static_cast<TSHA512Base&>(Hash);
        part.words64 = h.CurrentHash;
        part.blocks = TakeEnds(h, blocks::ActiveSha512(), Buffer, Size);
        break;
      }
    }
    part.done = part.blocks.Count == 0;
    return part;
  }

  static bool SameBlocks(const Part& a, const Part& b) {
    return a.blocks.Data == b.blocks.Data && a.blocks.Count == b.blocks.Count;
  }

  // MD5, SHA-1 and SHA-256 parts over the same blocks, at most one of each
  // kind per call, through the interleaved function.
  static void Interleave(Part* Parts, size_t Count) {
    const bool usable[3] = {blocks::FusedUsable(blocks::Algo::Md5),
                            blocks::FusedUsable(blocks::Algo::Sha1),
                            blocks::FusedUsable(blocks::Algo::Sha256)};
    const auto joins = [&](const Part& p) {
      return !p.done && p.kind != Kind::Sha512 && usable[static_cast<int>(p.kind)];
    };
    for (size_t i = 0; i < Count; ++i) {
      if (!joins(Parts[i])) continue;
      Part* slot[3] = {};
      size_t taken = 0;
      for (size_t j = i; j < Count; ++j) {
        Part& p = Parts[j];
        if (!joins(p) || !SameBlocks(p, Parts[i])) continue;
        Part*& s = slot[static_cast<int>(p.kind)];
        if (s != nullptr) continue;
        s = &p;
        ++taken;
      }
      if (taken < 2) continue;
      blocks::CompiledInterleaved()(
          slot[0] ? slot[0]->words32 : nullptr, slot[1] ? slot[1]->words32 : nullptr,
          slot[2] ? slot[2]->words32 : nullptr, Parts[i].blocks.Data, Parts[i].blocks.Count);
      for (Part* p : slot) {
        if (p != nullptr) p->done = true;
      }
    }
  }

  // SHA-384 and SHA-512 parts over the same blocks, two at a time.
  static void Pair(Part* Parts, size_t Count) {
    if (!blocks::FusedUsable(blocks::Algo::Sha512)) return;
    for (size_t i = 0; i < Count; ++i) {
      if (Parts[i].done || Parts[i].kind != Kind::Sha512) continue;
      for (size_t j = i + 1; j < Count; ++j) {
        Part& p = Parts[j];
        if (p.done || p.kind != Kind::Sha512 || !SameBlocks(p, Parts[i])) continue;
        blocks::CompiledSha512Pair()(Parts[i].words64, p.words64, p.blocks.Data, p.blocks.Count);
        Parts[i].done = p.done = true;
        break;
      }
    }
  }

  // Whatever is left, each on the active path of its own algorithm.
  static void Alone(Part* Parts, size_t Count) {
    for (size_t i = 0; i < Count; ++i) {
      Part& p = Parts[i];
      if (p.done) continue;
      const uint8_t* data = p.blocks.Data;
      const size_t n = p.blocks.Count;
      switch (p.kind) {
        case Kind::Md5:
          blocks::ActiveMd5()(p.words32, data, n);
          break;
        case Kind::Sha1:
          blocks::ActiveSha1()(p.words32, data, n);
          break;
        case Kind::Sha256:
          blocks::ActiveSha256()(p.words32, data, n);
          break;
        case Kind::Sha512:
          blocks::ActiveSha512()(p.words64, data, n);
          break;
      }
      p.done = true;
    }
  }

  static constexpr size_t kMaxRun = 8;

  // Objects that are all initialized, of the five classes and distinct:
  // their updates cannot raise and do not touch one another, so the order in
  // which their work is done does not show.
  static void Run(THash* const* Objects, const Kind* Kinds, size_t Count, const void* Buffer,
                  uint32_t Size) {
    Part parts[kMaxRun];
    for (size_t i = 0; i < Count; ++i) parts[i] = Begin(*Objects[i], Kinds[i], Buffer, Size);
    Interleave(parts, Count);
    Pair(parts, Count);
    Alone(parts, Count);
  }
};

}  // namespace korvane

void UpdateTogether(THash* const* Objects, size_t Count, const void* Buffer, uint32_t Size) {
  using korvane::FeedTogether;
  size_t i = 0;
  while (i < Count) {
    // The longest run from i that may be fed together.
    FeedTogether::Kind kinds[FeedTogether::kMaxRun];
    size_t n = 0;
    while (i + n < Count && n < FeedTogether::kMaxRun &&
           FeedTogether::KindOf(*Objects[i + n], kinds[n])) {
      bool repeated = false;
      for (size_t j = i; j < i + n; ++j) repeated = repeated || Objects[j] == Objects[i + n];
      if (repeated) break;
      ++n;
    }
    if (n < 2) {
      // Nothing to share the bytes with: Update as usual, which raises for
      // an object that is not initialized.
      Objects[i]->Update(Buffer, Size);
      ++i;
      continue;
    }
    FeedTogether::Run(Objects + i, kinds, n, Buffer, Size);
    i += n;
  }
}
