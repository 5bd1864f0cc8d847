// XXH3-128 (xxHash's 128-bit XXH3, no seed) as a hash class, over Debian's
// xxhash.h: its digest is the canonical form that xxhsum -H2 prints, the
// high 64 bits first, each half big-endian. The path (scalar, SSE2, AVX2) is
// chosen at run time (blocks.h, Algo::Xxh3) when an object is initialized.
#pragma once

#include <cstdint>
#include <string>

#include "hash/blocks.h"
#include "hash/framing.h"
#include "hash/uHash.h"
#include "hash/xxh3.h"

namespace korvane {

struct Xxh3_128Class {
  static constexpr int kId = 44;
  static constexpr const wchar_t* kAlgorithm = L"XXH3-128";
  static constexpr int kHashSize = 128;
  static const KnownAnswer kKnownAnswers[2];
};

}  // namespace korvane

class TXXH3_128 : public korvane::TClassAnswers<TXXH3_128, THash, korvane::Xxh3_128Class> {
 public:
  TXXH3_128() = default;
  ~TXXH3_128() override;

  void Init() override;
  void Final(void* Digest) override;
  void Burn() override;
  void Update(const void* Buffer, uint32_t Size) override;

 private:
  // The header's state wants 64-byte alignment, more than an object of the
  // class is sure to get from new or the stack: it lies at the first such
  // address inside storage_.
  void* State();

  korvane::blocks::Xxh3Fn fns_ = nullptr;
  unsigned char storage_[korvane::kXxh3StateBytes + korvane::kXxh3StateAlign] = {};
};
