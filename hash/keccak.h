// Keccak-f[1600], the permutation under SHA-3 (FIPS 202), over 25 lanes of
// 64 bits, lane (x, y) at index x + 5y; and the absorption of whole blocks
// of a sponge's rate into it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvane {

inline constexpr size_t kKeccakLanes = 25;

// The 24 rounds of Keccak-f[1600] on the state.
void KeccakF1600(uint64_t (&State)[kKeccakLanes]);

// For each of `Blocks` blocks of `Rate` bytes (a multiple of 8, at most 200)
// at `Data`: the block's bytes, as little-endian lanes, added into the first
// lanes of the state, then the permutation.
void KeccakAbsorb(uint64_t (&State)[kKeccakLanes], size_t Rate, const uint8_t* Data, size_t Blocks);

}  // namespace korvane
