// SHA3-256 and SHA3-512 (FIPS 202): Keccak-f[1600] sponges with a capacity
// of twice the digest size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/framing.h"
#include "hash/sponge.h"

namespace korvane {

struct Sha3_256Sponge {
  static constexpr size_t kRate = 136;
  static constexpr uint8_t kDomain = 0x06;
};

struct Sha3_512Sponge {
  static constexpr size_t kRate = 72;
  static constexpr uint8_t kDomain = 0x06;
};

struct Sha3_256Class {
  static constexpr int kId = 40;
  static constexpr const wchar_t* kAlgorithm = L"SHA3-256";
  static constexpr int kHashSize = 256;
  // A sponge starts with every lane zero.
  static constexpr uint64_t kInitialHash[kKeccakLanes] = {};
  static const KnownAnswer kKnownAnswers[2];
};

struct Sha3_512Class {
  static constexpr int kId = 41;
  static constexpr const wchar_t* kAlgorithm = L"SHA3-512";
  static constexpr int kHashSize = 512;
  static constexpr uint64_t kInitialHash[kKeccakLanes] = {};
  static const KnownAnswer kKnownAnswers[2];
};

}  // namespace korvane

class TSHA3_256
    : public korvane::TAlgorithmHash<TSHA3_256, korvane::TSpongeHash<korvane::Sha3_256Sponge>,
                                     korvane::Sha3_256Class> {
 public:
  TSHA3_256();
  ~TSHA3_256() override;
};

class TSHA3_512
    : public korvane::TAlgorithmHash<TSHA3_512, korvane::TSpongeHash<korvane::Sha3_512Sponge>,
                                     korvane::Sha3_512Class> {
 public:
  TSHA3_512();
  ~TSHA3_512() override;
};

extern template class korvane::TSpongeHash<korvane::Sha3_256Sponge>;
extern template class korvane::TSpongeHash<korvane::Sha3_512Sponge>;
extern template class korvane::TAlgorithmHash<
    TSHA3_256, korvane::TSpongeHash<korvane::Sha3_256Sponge>, korvane::Sha3_256Class>;
extern template class korvane::TAlgorithmHash<
    TSHA3_512, korvane::TSpongeHash<korvane::Sha3_512Sponge>, korvane::Sha3_512Class>;
