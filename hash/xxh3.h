// XXH3 with its 128-bit result, streamed, as Debian's xxhash.h computes it:
// each path is the header's whole streaming code compiled in a translation
// unit of its own for one vector width (its XXH_VECTOR switch), and is chosen
// at run time like the block functions (blocks.h, Algo::Xxh3).
#pragma once

#include <cstddef>
#include <cstdint>

#include "hash/blocks.h"

namespace korvane {

// The streaming state, opaque here; each path checks that the header's fits.
inline constexpr size_t kXxh3StateBytes = 576;
inline constexpr size_t kXxh3StateAlign = 64;

namespace blocks {

struct Xxh3Fns {
  // Starts a message without a seed or secret of its own.
  void (*Reset)(void* State);
  void (*Update)(void* State, const uint8_t* Data, size_t Size);
  // The 128-bit result in its canonical form: the high half first, each
  // half big-endian (as xxhsum -H2 prints it).
  void (*Digest)(const void* State, uint8_t* Out16);
};

// The header's scalar code: always built, always tested.
extern const Xxh3Fns kXxh3Scalar;
// x86 only; off with KORVANE_NO_XXH3_SSE2, and KORVANE_NO_XXH3_AVX2 (or
// KORVANE_NO_AVX2).
extern const Xxh3Fns kXxh3Sse2;
extern const Xxh3Fns kXxh3Avx2;

}  // namespace blocks
}  // namespace korvane
