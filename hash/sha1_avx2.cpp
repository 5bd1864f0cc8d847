// SHA-1 compression without the SHA extensions: the message schedule of two
// blocks at a time in AVX2 registers (one block per 128-bit lane, four words
// each), the rounds in scalar registers with BMI2 rotates, the rounds of the
// first block running while the schedule is still being made.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2) && \
    !defined(KORVANE_NO_SHA1_AVX2)

#include <immintrin.h>

#include "hash/schedule_words.h"
#include "hash/sha1_rounds.h"
#include "hash/simd_entry.h"

namespace korvane::blocks {
namespace {

KORVANE_AVX2_BMI2 inline __m256i Rotl(__m256i x, int n) {
  return _mm256_or_si256(_mm256_slli_epi32(x, n), _mm256_srli_epi32(x, 32 - n));
}

// Two blocks' groups side by side (see Avx2Words); x[] keeps the last eight.
struct Schedule : Avx2Words<8, sha1::kPairedWordRound> {
  // Group k (4 <= k < 20), from the groups before it.
  KORVANE_AVX2_BMI2 [[gnu::always_inline]] inline void Next(uint32_t* wk, int k) {
#define g(back) x[(k - (back)) & 7]
    if (k < 8) {
      // w[t] = (w[t-3] ^ w[t-8] ^ w[t-14] ^ w[t-16]) <<< 1; the last word of
      // the group needs the first one, w[t], made in the same group.
      const __m256i t = _mm256_xor_si256(_mm256_xor_si256(g(4), _mm256_alignr_epi8(g(3), g(4), 8)),
                                         _mm256_xor_si256(g(2), _mm256_srli_si256(g(1), 4)));
      x[k & 7] = _mm256_xor_si256(Rotl(t, 1), Rotl(_mm256_slli_si256(t, 12), 2));
    } else {
      // From w[32] on, w[t] = (w[t-6] ^ w[t-16] ^ w[t-28] ^ w[t-32]) <<< 2,
      // which needs no word of its own group.
      const __m256i t = _mm256_xor_si256(_mm256_xor_si256(_mm256_alignr_epi8(g(1), g(2), 8), g(4)),
                                         _mm256_xor_si256(g(7), g(8)));
      x[k & 7] = Rotl(t, 2);
    }
#undef g
    Store(wk, k);
  }
};

// Schedules two blocks into wk while the rounds of the first block run four
// groups behind.
KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void ScheduleWithFirstRounds(uint32_t state[5],
                                                                     const uint8_t* first,
                                                                     const uint8_t* second,
                                                                     uint32_t wk[160]) {
  Schedule schedule;
  schedule.Start(first, second, wk);
  sha1::Words words;
  words.Load(state);
  KORVANE_SHA1_SCHEDULED_ROUNDS(words, schedule, wk, 8);
  words.AddTo(state);
}

// The 80 rounds of one block from a finished schedule; `wk` points at the
// block's lane (wk[8k .. 8k+3] are its group k).
KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void RoundsFromSchedule(uint32_t state[5],
                                                                const uint32_t* wk) {
  sha1::Words words;
  words.Load(state);
  words.AllGroups<8>(wk, std::make_integer_sequence<int, 20>{});
  words.AddTo(state);
}

}  // namespace

KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void Sha1Avx2(uint32_t state[5], const uint8_t* data,
                                                      size_t nblocks) {
  alignas(32) uint32_t wk[160];
  TwoBlocksAtATime<64, 4>(state, data, nblocks, wk, ScheduleWithFirstRounds, RoundsFromSchedule);
}

}  // namespace korvane::blocks

#endif
