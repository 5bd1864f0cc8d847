// One SHA-1 block on the x86 SHA extensions, in groups of four rounds, so
// that a kernel can run it alone or between the steps of other digests of the
// same bytes. Include only where the SHA extensions are compiled in.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "hash/simd_entry.h"

namespace korvane::blocks::sha1 {

// abcd holds A in the highest lane; e travels in the highest lane of the
// register that sha1nexte derives from the previous abcd. w[0..3] are the last
// sixteen message words; group g+4 is computed while group g runs.
struct Lanes {
  __m128i abcd;
  __m128i eSaved;  // E of the chaining state, in the highest lane
  __m128i abcdSaved;
  __m128i w[4];
  __m128i e;
  __m128i prev;

  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Load(const uint32_t state[5]) {
    abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    eSaved = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
  }

  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Store(uint32_t state[5]) const {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = static_cast<uint32_t>(_mm_extract_epi32(eSaved, 3));
  }

  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Begin(const uint8_t* block) {
    // Big-endian words, first word in the highest lane.
    const __m128i wordSwap = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    abcdSaved = abcd;
    for (int i = 0; i < 4; ++i) {
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)),
                              wordSwap);
    }
    e = _mm_add_epi32(eSaved, w[0]);
  }

  // Rounds 4G .. 4G+3. The round function selector must be an immediate.
  template <int G>
  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Group() {
    if constexpr (G != 0) e = _mm_sha1nexte_epu32(prev, w[G & 3]);
    prev = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e, G / 5);
    if constexpr (G < 16) {
      __m128i next = _mm_sha1msg1_epu32(w[G & 3], w[(G + 1) & 3]);
      next = _mm_xor_si128(next, w[(G + 2) & 3]);
      w[G & 3] = _mm_sha1msg2_epu32(next, w[(G + 3) & 3]);
    }
  }

  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void End() {
    eSaved = _mm_sha1nexte_epu32(prev, eSaved);
    abcd = _mm_add_epi32(abcd, abcdSaved);
  }
};

}  // namespace korvane::blocks::sha1
