// The sponge construction over Keccak-f[1600] that the SHA-3 classes share:
// message bytes absorbed into the first `kRate` bytes of the state a block at
// a time, the domain bits and the final bit of the padding, and the digest
// squeezed out of the first lanes. Beside framing.h, whose classes chain
// blocks the Merkle-Damgard way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "hash/feed.h"
#include "hash/keccak.h"
#include "hash/uHash.h"
#include "hash/wipe.h"

namespace korvane {

// Sponge names what differs between the algorithms:
//   kRate    the bytes absorbed per permutation (a multiple of 8)
//   kDomain  the bits that follow the message: 0x06 for SHA-3
// Between calls Index is below kRate and every byte of HashBuffer from Index
// on is zero. Never initialized by itself: Init and Final are THash's, through
// TAlgorithmHash (framing.h).
template <class Sponge>
class TSpongeHash : public THash {
 public:
  // The digest is written in lanes.
  using Word = uint64_t;

  TSpongeHash() = default;
  ~TSpongeHash() override {
    if (fInitialized) TSpongeHash::Burn();
  }

  void Burn() override {
    Index = 0;
    SecureWipe(State, sizeof State);
    SecureWipe(HashBuffer, sizeof HashBuffer);
    fInitialized = false;
  }

  void Update(const void* Buffer, uint32_t Size) override {
    if (!fInitialized) RaiseNotInitialized();
    Absorb(HashBuffer, Index, Buffer, Size, [this](const uint8_t* data, size_t blocks) {
      KeccakAbsorb(State, Sponge::kRate, data, blocks);
    });
  }

 protected:
  // Burns, then loads the starting lanes and marks the object initialized.
  void Start(const uint64_t (&InitialState)[kKeccakLanes]) {
    Burn();
    std::memcpy(State, InitialState, sizeof State);
    fInitialized = true;
  }

  // Pads the last block (the domain bits after the message, the last bit of
  // the rate set), absorbs it, writes the first Words lanes little-endian to
  // Digest and burns.
  void Finish(void* Digest, size_t Words) {
    if (!fInitialized) RaiseNotInitialized();
    HashBuffer[Index] ^= Sponge::kDomain;
    HashBuffer[Sponge::kRate - 1] ^= 0x80;
    KeccakAbsorb(State, Sponge::kRate, HashBuffer, 1);
    auto* out = static_cast<uint8_t*>(Digest);
    for (size_t i = 0; i < Words; ++i) {
      for (size_t b = 0; b < 8; ++b) out[8 * i + b] = static_cast<uint8_t>(State[i] >> (8 * b));
    }
    Burn();
  }

  uint32_t Index = 0;
  uint64_t State[kKeccakLanes] = {};
  uint8_t HashBuffer[Sponge::kRate] = {};

  static_assert(Sponge::kRate % 8 == 0 && Sponge::kRate < 200);
};

}  // namespace korvane
