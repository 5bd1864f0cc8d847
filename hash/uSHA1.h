// SHA-1 (FIPS 180-4).
#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/blocks.h"
#include "hash/framing.h"
#include "hash/uHash.h"

namespace korvane {

// Five chaining words, 64-byte blocks, big-endian words and bit count.
struct Sha1Block {
  using Word = uint32_t;
  using Count = uint32_t;
  static constexpr size_t kWords = 5;
  static constexpr size_t kBlockSize = 64;
  static constexpr ByteOrder kOrder = ByteOrder::Big;
  static blocks::Sha1Fn Compress() { return blocks::ActiveSha1(); }
};

struct Sha1Class {
  static constexpr int kId = 2;
  static constexpr const wchar_t* kAlgorithm = L"SHA1";
  static constexpr int kHashSize = 160;
  static const uint32_t kInitialHash[5];
  static const KnownAnswer kKnownAnswers[2];
};

}  // namespace korvane

class TSHA1 : public korvane::TAlgorithmHash<TSHA1, korvane::TBlockHash<korvane::Sha1Block>,
                                             korvane::Sha1Class> {
 public:
  TSHA1();
  ~TSHA1() override;
};

extern template class korvane::TBlockHash<korvane::Sha1Block>;
extern template class korvane::TAlgorithmHash<TSHA1, korvane::TBlockHash<korvane::Sha1Block>,
                                              korvane::Sha1Class>;
