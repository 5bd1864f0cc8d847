#include <array>

#include "hash/keccak.h"

namespace korvane {

namespace {

constexpr uint64_t Rotl(uint64_t v, unsigned n) { return n == 0 ? v : (v << n) | (v >> (64 - n)); }

// The round constants: bit 2^j - 1 of round i's constant is rc(j + 7i), the
// output of the degree-8 linear feedback shift register of the standard.
constexpr std::array<uint64_t, 24> RoundConstants() {
  std::array<uint64_t, 24> constants{};
  uint8_t lfsr = 1;
  for (size_t round = 0; round < 24; ++round) {
    for (unsigned j = 0; j < 7; ++j) {
      if (lfsr & 1) constants[round] |= uint64_t{1} << ((1u << j) - 1);
      lfsr = static_cast<uint8_t>((lfsr << 1) ^ ((lfsr & 0x80) ? 0x71 : 0));
    }
  }
  return constants;
}

// Rho's rotation of each lane: the lane reached at step t of the walk
// (x, y) -> (y, 2x + 3y) from (1, 0) turns by (t + 1)(t + 2) / 2.
constexpr std::array<unsigned, 25> Rotations() {
  std::array<unsigned, 25> rotations{};
  unsigned x = 1, y = 0;
  for (unsigned t = 0; t < 24; ++t) {
    rotations[x + 5 * y] = ((t + 1) * (t + 2) / 2) % 64;
    const unsigned nx = y;
    y = (2 * x + 3 * y) % 5;
    x = nx;
  }
  return rotations;
}

constexpr std::array<uint64_t, 24> kRoundConstants = RoundConstants();
constexpr std::array<unsigned, 25> kRotations = Rotations();

static_assert(kRoundConstants[0] == 0x0000000000000001u &&
              kRoundConstants[1] == 0x0000000000008082u &&
              kRoundConstants[23] == 0x8000000080008008u);
static_assert(kRotations[1] == 1 && kRotations[2] == 62 && kRotations[24] == 14);

inline uint64_t LoadLe64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

}  // namespace

void KeccakF1600(uint64_t (&A)[kKeccakLanes]) {
  for (size_t round = 0; round < 24; ++round) {
    // Theta: each column's parity added into the lanes of the columns beside.
    uint64_t C[5];
    for (int x = 0; x < 5; ++x) C[x] = A[x] ^ A[x + 5] ^ A[x + 10] ^ A[x + 15] ^ A[x + 20];
    for (int x = 0; x < 5; ++x) {
      const uint64_t D = C[(x + 4) % 5] ^ Rotl(C[(x + 1) % 5], 1);
      for (int y = 0; y < 25; y += 5) A[x + y] ^= D;
    }
    // Rho and pi: each lane turned and moved, (x, y) -> (y, 2x + 3y).
    uint64_t B[25];
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 5; ++y) {
        B[y + 5 * ((2 * x + 3 * y) % 5)] = Rotl(A[x + 5 * y], kRotations[x + 5 * y]);
      }
    }
    // Chi: along each row, a lane gains the and of its two next neighbours,
    // the first complemented.
    for (int y = 0; y < 25; y += 5) {
      for (int x = 0; x < 5; ++x) A[x + y] = B[x + y] ^ (~B[(x + 1) % 5 + y] & B[(x + 2) % 5 + y]);
    }
    // Iota.
    A[0] ^= kRoundConstants[round];
  }
}

void KeccakAbsorb(uint64_t (&State)[kKeccakLanes], size_t Rate, const uint8_t* Data,
                  size_t Blocks) {
  const size_t lanes = Rate / 8;
  for (size_t b = 0; b < Blocks; ++b, Data += Rate) {
    for (size_t i = 0; i < lanes; ++i) State[i] ^= LoadLe64(Data + 8 * i);
    KeccakF1600(State);
  }
}

}  // namespace korvane
