// SHA-256 compression without the SHA extensions or AVX2: the message schedule
// of one block in SSSE3 registers (four words each), the rounds in scalar
// registers.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_SSSE3) && \
    !defined(KORVANE_NO_SHA256_SSSE3)

#include <immintrin.h>

#include "hash/schedule_words.h"
#include "hash/sha256_rounds.h"
#include "hash/simd_entry.h"
#include "hash/wipe.h"

namespace korvane::blocks {
namespace {

using sha256::kRound;

KORVANE_SSSE3 inline __m128i Rotr(__m128i x, int n) {
  return _mm_or_si128(_mm_srli_epi32(x, n), _mm_slli_epi32(x, 32 - n));
}

KORVANE_SSSE3 inline __m128i SmallSigma0(__m128i x) {
  return _mm_xor_si128(_mm_xor_si128(Rotr(x, 7), Rotr(x, 18)), _mm_srli_epi32(x, 3));
}

KORVANE_SSSE3 inline __m128i SmallSigma1(__m128i x) {
  return _mm_xor_si128(_mm_xor_si128(Rotr(x, 17), Rotr(x, 19)), _mm_srli_epi32(x, 10));
}

// The block's groups (see Ssse3Words); x[] keeps the last four.
struct Schedule : Ssse3Words<4, kRound> {
  KORVANE_SSSE3 [[gnu::always_inline]] inline void Next(uint32_t* wk, int k) {
    const int s = k & 3;
    const __m128i last = x[(s + 3) & 3];
    const __m128i w15 = _mm_alignr_epi8(x[(s + 1) & 3], x[s], 4);
    const __m128i w7 = _mm_alignr_epi8(last, x[(s + 2) & 3], 4);
    __m128i t = _mm_add_epi32(_mm_add_epi32(x[s], SmallSigma0(w15)), w7);
    t = _mm_add_epi32(t, _mm_srli_si128(SmallSigma1(last), 8));
    t = _mm_add_epi32(t, _mm_slli_si128(SmallSigma1(t), 8));
    x[s] = t;
    Store(wk, k);
  }
};

}  // namespace

// The rounds of each group run while the groups two ahead are scheduled.
KORVANE_REALIGN_STACK KORVANE_SSSE3 void Sha256Ssse3(uint32_t state[8], const uint8_t* data,
                                                     size_t nblocks) {
  alignas(16) uint32_t wk[64];
  for (; nblocks != 0; --nblocks, data += 64) {
    Schedule schedule;
    schedule.Start(data, wk);
    KORVANE_SHA256_LOAD_STATE();
    for (int part = 0; part < 3; ++part) {
      const int k0 = 4 * part + 4;
      const uint32_t* w = wk + 16 * part;
      KORVANE_SHA256_EIGHT(w, 4);
      schedule.Next(wk, k0);
      schedule.Next(wk, k0 + 1);
      KORVANE_SHA256_EIGHT(w + 8, 4);
      schedule.Next(wk, k0 + 2);
      schedule.Next(wk, k0 + 3);
    }
    KORVANE_SHA256_EIGHT(wk + 48, 4);
    KORVANE_SHA256_EIGHT(wk + 56, 4);
    KORVANE_SHA256_FEED_FORWARD();
  }
  SecureWipe(wk, sizeof wk);
}

}  // namespace korvane::blocks

#endif
