// SHA-384 and SHA-512 (FIPS 180-4) over their shared 128-byte-block base.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/blocks.h"
#include "hash/framing.h"
#include "hash/uHash.h"

namespace korvane {

// Eight chaining words of 64 bits, 128-byte blocks, big-endian words and a
// 128-bit big-endian bit count.
struct Sha512Block {
  using Word = uint64_t;
  using Count = int64_t;
  static constexpr size_t kWords = 8;
  static constexpr size_t kBlockSize = 128;
  static constexpr ByteOrder kOrder = ByteOrder::Big;
  static blocks::Sha512Fn Compress() { return blocks::ActiveSha512(); }
};

struct Sha384Class {
  static constexpr int kId = 29;
  static constexpr const wchar_t* kAlgorithm = L"SHA384";
  static constexpr int kHashSize = 384;
  static const uint64_t kInitialHash[8];
  static const KnownAnswer kKnownAnswers[2];
};

struct Sha512Class {
  static constexpr int kId = 30;
  static constexpr const wchar_t* kAlgorithm = L"SHA512";
  static constexpr int kHashSize = 512;
  static const uint64_t kInitialHash[8];
  static const KnownAnswer kKnownAnswers[2];
};

}  // namespace korvane

// Supplies the state, Burn and Update; never initialized by itself.
class TSHA512Base : public korvane::TBlockHash<korvane::Sha512Block> {
 public:
  TSHA512Base();
  ~TSHA512Base() override;
};

class TSHA384 : public korvane::TAlgorithmHash<TSHA384, TSHA512Base, korvane::Sha384Class> {
 public:
  TSHA384();
};

class TSHA512 : public korvane::TAlgorithmHash<TSHA512, TSHA512Base, korvane::Sha512Class> {
 public:
  TSHA512();
};

extern template class korvane::TBlockHash<korvane::Sha512Block>;
extern template class korvane::TAlgorithmHash<TSHA384, TSHA512Base, korvane::Sha384Class>;
extern template class korvane::TAlgorithmHash<TSHA512, TSHA512Base, korvane::Sha512Class>;
