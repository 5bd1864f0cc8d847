// One SHA-256 block on the x86 SHA extensions, in groups of four rounds, so
// that a kernel can run it alone or between the steps of other digests of the
// same bytes. Include only where the SHA extensions are compiled in.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "hash/simd_entry.h"

namespace korvane::blocks::sha256 {

alignas(16) inline constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The state lives in two registers in the order the round instruction wants:
// ABEF and CDGH (highest lane first). Each group of four rounds takes four
// message words; the schedule keeps the last sixteen words in w[0..3] and
// computes the next group four groups ahead of its use.
struct Lanes {
  __m128i abef;
  __m128i cdgh;
  __m128i abefSaved;
  __m128i cdghSaved;
  __m128i w[4];

  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Load(const uint32_t state[8]) {
    const __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    const __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    abef = _mm_alignr_epi8(cdab, efgh, 8);
    cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
  }

  // Back to DCBA / HGFE.
  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Store(uint32_t state[8]) const {
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
  }

  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Begin(const uint8_t* block) {
    const __m128i byteSwap = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
    abefSaved = abef;
    cdghSaved = cdgh;
    for (int i = 0; i < 4; ++i) {
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)),
                              byteSwap);
    }
  }

  // Rounds 4G .. 4G+3.
  template <int G>
  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void Group() {
    const __m128i msg =
        _mm_add_epi32(w[G & 3], _mm_load_si128(reinterpret_cast<const __m128i*>(kRound) + G));
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, msg);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(msg, 0x0E));
    if constexpr (G < 12) {
      // Words 4G+16 .. 4G+19 from the four groups G .. G+3.
      __m128i next = _mm_sha256msg1_epu32(w[G & 3], w[(G + 1) & 3]);
      next = _mm_add_epi32(next, _mm_alignr_epi8(w[(G + 3) & 3], w[(G + 2) & 3], 4));
      w[G & 3] = _mm_sha256msg2_epu32(next, w[(G + 3) & 3]);
    }
  }

  KORVANE_SHA_NI_TARGET [[gnu::always_inline]] inline void End() {
    abef = _mm_add_epi32(abef, abefSaved);
    cdgh = _mm_add_epi32(cdgh, cdghSaved);
  }
};

}  // namespace korvane::blocks::sha256
