// SHA-1 compression without the SHA extensions: the message schedule of two
// blocks at a time in AVX2 registers (one block per 128-bit lane, four words
// each), the rounds in scalar registers with BMI2 rotates. The 64-bit build
// makes the schedule of the next pair while both blocks of this one run their
// rounds; the 32-bit build makes a pair's schedule beside its first block.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2) && \
    !defined(KORVANE_NO_SHA1_AVX2)

#include <immintrin.h>

#include <utility>

#include "hash/schedule_words.h"
#include "hash/sha1_rounds.h"
#include "hash/simd_entry.h"

namespace korvane::blocks {
namespace {

KORVANE_AVX2_BMI2 inline __m256i Rotl(__m256i x, int n) {
  return _mm256_or_si256(_mm256_slli_epi32(x, n), _mm256_srli_epi32(x, 32 - n));
}

// Two blocks' groups side by side (see Avx2Words); x[] keeps the last eight.
struct Schedule : Avx2Words<Schedule, 8, sha1::kPairedWordRound> {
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

// The 80 rounds of one block from a finished schedule; `wk` points at the
// block's lane (wk[8k .. 8k+3] are its group k).
KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void RoundsFromSchedule(uint32_t state[5],
                                                                const uint32_t* wk) {
  sha1::Words words;
  words.Load(state);
  words.AllGroups<8>(wk, std::make_integer_sequence<int, 20>{});
  words.AddTo(state);
}

#if defined(__i386__)
// The 32-bit build has seven general registers and eight vector ones: the
// schedule of a second pair kept beside the rounds of this one would spill,
// so the schedule of a pair is made beside the rounds of its first block.
//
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

#else
// The 64-bit build schedules a pair ahead.
//
// Step I of the 160 rounds of a scheduled pair: the rounds of group I mod 20
// of block I / 20, and on every other step one group of the next pair's
// schedule, so that the vector work is spread evenly over both blocks.
template <int I>
KORVANE_AVX2_BMI2 [[gnu::always_inline]] inline void PairStep(uint32_t state[5], sha1::Words& words,
                                                              Schedule& next, const uint32_t* wk,
                                                              const uint8_t* first,
                                                              const uint8_t* second,
                                                              uint32_t* nextWk) {
  if constexpr (I == 20) {
    words.AddTo(state);
    words.Load(state);
  }
  if constexpr (I % 2 == 0) next.Group(first, second, nextWk, I / 2);
  words.Group<I % 20>(wk + 8 * (I % 20) + 4 * (I / 20));
}

// The rounds of both blocks scheduled in wk while the pair `first`, `second`
// is scheduled into nextWk.
template <int... I>
KORVANE_AVX2_BMI2 [[gnu::always_inline]] inline void PairWhileScheduling(
    uint32_t state[5], const uint32_t* wk, const uint8_t* first, const uint8_t* second,
    uint32_t* nextWk, std::integer_sequence<int, I...>) {
  Schedule next;
  sha1::Words words;
  words.Load(state);
  (PairStep<I>(state, words, next, wk, first, second, nextWk), ...);
  words.AddTo(state);
}

KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void PairThenSchedule(uint32_t state[5], const uint32_t* wk,
                                                              const uint8_t* first,
                                                              const uint8_t* second,
                                                              uint32_t* nextWk) {
  PairWhileScheduling(state, wk, first, second, nextWk, std::make_integer_sequence<int, 40>{});
}

template <int... K>
KORVANE_AVX2_BMI2 [[gnu::always_inline]] inline void AllGroups(const uint8_t* first,
                                                               const uint8_t* second, uint32_t* wk,
                                                               std::integer_sequence<int, K...>) {
  Schedule schedule;
  (schedule.Group(first, second, wk, K), ...);
}

KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void ScheduleOnly(const uint8_t* first,
                                                          const uint8_t* second, uint32_t* wk) {
  AllGroups(first, second, wk, std::make_integer_sequence<int, 20>{});
}

#endif

}  // namespace

KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void Sha1Avx2(uint32_t state[5], const uint8_t* data,
                                                      size_t nblocks) {
#if defined(__i386__)
  alignas(32) uint32_t wk[160];
  TwoBlocksAtATime<64, 4>(state, data, nblocks, wk, ScheduleWithFirstRounds, RoundsFromSchedule);
#else
  alignas(32) uint32_t wk[2][160];
  PairsScheduledAhead<64, 4>(state, data, nblocks, wk, ScheduleOnly, PairThenSchedule,
                             RoundsFromSchedule);
#endif
}

}  // namespace korvane::blocks

#endif
