// SHA-1 compression without the SHA extensions or AVX2: the message schedule
// of one block in SSSE3 registers (four words each), the rounds in scalar
// registers, each group of rounds running while the group four ahead is
// scheduled.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_SSSE3) && \
    !defined(KORVANE_NO_SHA1_SSSE3)

#include <immintrin.h>

#include "hash/schedule_words.h"
#include "hash/sha1_rounds.h"
#include "hash/simd_entry.h"
#include "hash/wipe.h"

namespace korvane::blocks {
namespace {

KORVANE_SSSE3 inline __m128i Rotl(__m128i x, int n) {
  return _mm_or_si128(_mm_slli_epi32(x, n), _mm_srli_epi32(x, 32 - n));
}

// The block's groups (see Ssse3Words); x[] keeps the last eight.
struct Schedule : Ssse3Words<8, sha1::kWordRound> {
  // Group k (4 <= k < 20), as in the AVX2 kernel.
  KORVANE_SSSE3 [[gnu::always_inline]] inline void Next(uint32_t* wk, int k) {
#define KORVANE_GROUP(back) x[(k - (back)) & 7]
    if (k < 8) {
      const __m128i t = _mm_xor_si128(
          _mm_xor_si128(KORVANE_GROUP(4), _mm_alignr_epi8(KORVANE_GROUP(3), KORVANE_GROUP(4), 8)),
          _mm_xor_si128(KORVANE_GROUP(2), _mm_srli_si128(KORVANE_GROUP(1), 4)));
      x[k & 7] = _mm_xor_si128(Rotl(t, 1), Rotl(_mm_slli_si128(t, 12), 2));
    } else {
      const __m128i t = _mm_xor_si128(
          _mm_xor_si128(_mm_alignr_epi8(KORVANE_GROUP(1), KORVANE_GROUP(2), 8), KORVANE_GROUP(4)),
          _mm_xor_si128(KORVANE_GROUP(7), KORVANE_GROUP(8)));
      x[k & 7] = Rotl(t, 2);
    }
#undef KORVANE_GROUP
    Store(wk, k);
  }
};

}  // namespace

KORVANE_REALIGN_STACK KORVANE_SSSE3 void Sha1Ssse3(uint32_t state[5], const uint8_t* data,
                                                   size_t nblocks) {
  alignas(16) uint32_t wk[80];
  for (; nblocks != 0; --nblocks, data += 64) {
    Schedule schedule;
    schedule.Start(data, wk);
    sha1::Words words;
    words.Load(state);
    KORVANE_SHA1_SCHEDULED_ROUNDS(words, schedule, wk, 4);
    words.AddTo(state);
  }
  SecureWipe(wk, sizeof wk);
}

}  // namespace korvane::blocks

#endif
