// SHA-256 compression without the SHA extensions: the message schedule of two
// blocks at a time in AVX2 registers (one block per 128-bit lane, four words
// each), the rounds in scalar registers with BMI2 rotates. The 64-bit build
// makes the schedule of the next pair while both blocks of this one run their
// rounds; the 32-bit build makes a pair's schedule beside its first block.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2) && \
    !defined(KORVANE_NO_SHA256_AVX2)

#include <immintrin.h>

#include <array>

#include "hash/schedule_words.h"
#include "hash/sha256_rounds.h"
#include "hash/simd_entry.h"

namespace korvane::blocks {
namespace {

using sha256::kRound;

// The round constants laid out like the schedule: four for the first block,
// the same four for the second.
constexpr std::array<uint32_t, 128> PairedRoundConstants() {
  std::array<uint32_t, 128> k{};
  for (int g = 0; g < 16; ++g) {
    for (int i = 0; i < 4; ++i) k[8 * g + i] = k[8 * g + 4 + i] = kRound[4 * g + i];
  }
  return k;
}
alignas(32) constexpr std::array<uint32_t, 128> kPaired = PairedRoundConstants();

KORVANE_AVX2_BMI2 inline __m256i Rotr(__m256i x, int n) {
  return _mm256_or_si256(_mm256_srli_epi32(x, n), _mm256_slli_epi32(x, 32 - n));
}

KORVANE_AVX2_BMI2 inline __m256i SmallSigma0(__m256i x) {
  return _mm256_xor_si256(_mm256_xor_si256(Rotr(x, 7), Rotr(x, 18)), _mm256_srli_epi32(x, 3));
}

KORVANE_AVX2_BMI2 inline __m256i SmallSigma1(__m256i x) {
  return _mm256_xor_si256(_mm256_xor_si256(Rotr(x, 17), Rotr(x, 19)), _mm256_srli_epi32(x, 10));
}

// Two blocks' groups side by side (see Avx2Words); x[] keeps the last four.
struct Schedule : Avx2Words<Schedule, 4, kPaired> {
  // Group k (4 <= k < 16); x[k mod 4] holds group k-4 until it is replaced.
  KORVANE_AVX2_BMI2 [[gnu::always_inline]] inline void Next(uint32_t* wk, int k) {
    const int s = k & 3;
    const __m256i last = x[(s + 3) & 3];
    const __m256i w15 = _mm256_alignr_epi8(x[(s + 1) & 3], x[s], 4);
    const __m256i w7 = _mm256_alignr_epi8(last, x[(s + 2) & 3], 4);
    __m256i t = _mm256_add_epi32(_mm256_add_epi32(x[s], SmallSigma0(w15)), w7);
    // The two low words need sigma1 of the group before's two high words;
    // the two high words need sigma1 of the two low words just made.
    t = _mm256_add_epi32(t, _mm256_srli_si256(SmallSigma1(last), 8));
    t = _mm256_add_epi32(t, _mm256_slli_si256(SmallSigma1(t), 8));
    x[s] = t;
    Store(wk, k);
  }
};

// The 64 rounds of one block from a finished schedule; `wk` points at the
// block's lane (wk[8k .. 8k+3] are its group k).
KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void RoundsFromSchedule(uint32_t state[8],
                                                                const uint32_t* wk) {
  KORVANE_SHA256_LOAD_STATE();
  for (int part = 0; part < 8; ++part) KORVANE_SHA256_EIGHT(wk + 16 * part, 8);
  KORVANE_SHA256_FEED_FORWARD();
}

#if defined(__i386__)
// The 32-bit build has seven general registers and eight vector ones: the
// schedule of a second pair kept beside the rounds of this one would spill,
// so the schedule of a pair is made beside the rounds of its first block.
//
// Schedules two blocks into wk while the rounds of the first block over
// `state` run two groups behind.
KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void ScheduleWithFirstRounds(uint32_t state[8],
                                                                     const uint8_t* first,
                                                                     const uint8_t* second,
                                                                     uint32_t wk[128]) {
  Schedule schedule;
  schedule.Start(first, second, wk);
  KORVANE_SHA256_LOAD_STATE();
  for (int part = 0; part < 3; ++part) {
    const int k0 = 4 * part + 4;
    const uint32_t* w = wk + 32 * part;
    KORVANE_SHA256_EIGHT(w, 8);
    schedule.Next(wk, k0);
    schedule.Next(wk, k0 + 1);
    KORVANE_SHA256_EIGHT(w + 16, 8);
    schedule.Next(wk, k0 + 2);
    schedule.Next(wk, k0 + 3);
  }
  KORVANE_SHA256_EIGHT(wk + 96, 8);
  KORVANE_SHA256_EIGHT(wk + 112, 8);
  KORVANE_SHA256_FEED_FORWARD();
}

#else
// The 64-bit build schedules a pair ahead.
//
// The rounds of both blocks scheduled in wk while the pair `first`, `second`
// is scheduled into nextWk, one group after every eight rounds, so that the
// vector work is spread evenly over both blocks.
KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void PairThenSchedule(uint32_t state[8], const uint32_t* wk,
                                                              const uint8_t* first,
                                                              const uint8_t* second,
                                                              uint32_t* nextWk) {
  Schedule next;
#pragma GCC unroll 2
  for (int block = 0; block < 2; ++block) {
    const uint32_t* w = wk + 4 * block;
    KORVANE_SHA256_LOAD_STATE();
#pragma GCC unroll 8
    for (int part = 0; part < 8; ++part) {
      KORVANE_SHA256_EIGHT(w + 16 * part, 8);
      next.Group(first, second, nextWk, 8 * block + part);
    }
    KORVANE_SHA256_FEED_FORWARD();
  }
}

KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void ScheduleOnly(const uint8_t* first,
                                                          const uint8_t* second, uint32_t* wk) {
  Schedule schedule;
#pragma GCC unroll 16
  for (int k = 0; k < 16; ++k) schedule.Group(first, second, wk, k);
}

#endif

}  // namespace

KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void Sha256Avx2(uint32_t state[8], const uint8_t* data,
                                                        size_t nblocks) {
#if defined(__i386__)
  alignas(32) uint32_t wk[128];
  TwoBlocksAtATime<64, 4>(state, data, nblocks, wk, ScheduleWithFirstRounds, RoundsFromSchedule);
#else
  alignas(32) uint32_t wk[2][128];
  PairsScheduledAhead<64, 4>(state, data, nblocks, wk, ScheduleOnly, PairThenSchedule,
                             RoundsFromSchedule);
#endif
}

}  // namespace korvane::blocks

#endif
