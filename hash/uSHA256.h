// SHA-256 (FIPS 180-4).
#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/blocks.h"
#include "hash/framing.h"
#include "hash/uHash.h"

namespace korvane {

// Eight chaining words, 64-byte blocks, big-endian words and bit count.
struct Sha256Block {
  using Word = uint32_t;
  using Count = uint32_t;
  static constexpr size_t kWords = 8;
  static constexpr size_t kBlockSize = 64;
  static constexpr ByteOrder kOrder = ByteOrder::Big;
  static blocks::Sha256Fn Compress() { return blocks::ActiveSha256(); }
};

struct Sha256Class {
  static constexpr int kId = 28;
  static constexpr const wchar_t* kAlgorithm = L"SHA256";
  static constexpr int kHashSize = 256;
  static const uint32_t kInitialHash[8];
  static const KnownAnswer kKnownAnswers[2];
};

}  // namespace korvane

class TSHA256 : public korvane::TAlgorithmHash<TSHA256, korvane::TBlockHash<korvane::Sha256Block>,
                                               korvane::Sha256Class> {
 public:
  TSHA256();
  ~TSHA256() override;
};

extern template class korvane::TBlockHash<korvane::Sha256Block>;
extern template class korvane::TAlgorithmHash<TSHA256, korvane::TBlockHash<korvane::Sha256Block>,
                                              korvane::Sha256Class>;
