// What the kernels that make the SHA-1 or SHA-256 message schedule in vector
// registers have in common: loading the message words, storing each group of
// four with its round constants added, and the loop that takes two blocks at
// a time (which the SHA-512 kernel with scalar rounds shares). Include only
// where SSSE3 or AVX2 is compiled in; every function is inlined into the
// kernel that calls it, so it takes that kernel's target.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "hash/simd_entry.h"
#include "hash/wipe.h"

namespace korvane::blocks {

// Group k (words 4k .. 4k+3) of one block, with the round constants added, at
// wk[4k]; x[] keeps the last `Depth` groups. `kConstants` holds the round
// constant of every word.
template <int Depth, const auto& kConstants>
struct Ssse3Words {
  __m128i x[Depth];

  KORVANE_SSSE3 [[gnu::always_inline]] inline void Store(uint32_t* wk, int k) {
    const __m128i sum = _mm_add_epi32(
        x[k % Depth], _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kConstants[4 * k])));
    _mm_store_si128(reinterpret_cast<__m128i*>(wk + 4 * k), sum);
  }

  // Group k (k < 4): the message words themselves.
  KORVANE_SSSE3 [[gnu::always_inline]] inline void Load(const uint8_t* data, uint32_t* wk, int k) {
    const __m128i byteSwap = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    x[k] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k)),
                            byteSwap);
    Store(wk, k);
  }

  // Groups 0 .. 3.
  KORVANE_SSSE3 [[gnu::always_inline]] inline void Start(const uint8_t* data, uint32_t* wk) {
    for (int k = 0; k < 4; ++k) Load(data, wk, k);
  }
};

// The same for two blocks, one per 128-bit lane: group k of the first block
// at wk[8k .. 8k+3], of the second at wk[8k+4 .. 8k+7]. `kConstants` is laid
// out like wk (32-byte aligned). `Derived` makes the groups from 4 on with
// its own Next(wk, k), and Group(k) takes whichever group k is.
template <class Derived, int Depth, const auto& kConstants>
struct Avx2Words {
  __m256i x[Depth];

  KORVANE_AVX2 [[gnu::always_inline]] inline void Store(uint32_t* wk, int k) {
    const __m256i sum = _mm256_add_epi32(
        x[k % Depth], _mm256_load_si256(reinterpret_cast<const __m256i*>(&kConstants[8 * k])));
    _mm256_store_si256(reinterpret_cast<__m256i*>(wk + 8 * k), sum);
  }

  // Group k (k < 4) of both blocks: their message words.
  KORVANE_AVX2 [[gnu::always_inline]] inline void Load(const uint8_t* first, const uint8_t* second,
                                                       uint32_t* wk, int k) {
    const __m256i byteSwap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12,
                                              3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m256i both = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 16 * k))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + 16 * k)), 1);
    x[k] = _mm256_shuffle_epi8(both, byteSwap);
    Store(wk, k);
  }

  KORVANE_AVX2 [[gnu::always_inline]] inline void Start(const uint8_t* first, const uint8_t* second,
                                                        uint32_t* wk) {
    for (int k = 0; k < 4; ++k) Load(first, second, wk, k);
  }

  // Group k of the pair `first`, `second`. Its kernels check BMI2 as well,
  // and Next may use it.
  KORVANE_AVX2_BMI2 [[gnu::always_inline]] inline void Group(const uint8_t* first,
                                                             const uint8_t* second, uint32_t* wk,
                                                             int k) {
    if (k < 4) {
      Load(first, second, wk, k);
    } else {
      static_cast<Derived*>(this)->Next(wk, k);
    }
  }
};

// Two blocks at a time: `first(state, block, next, wk)` schedules both into wk
// while it runs the rounds of the first, then `second(state, wk + lane)` runs
// the rounds of the second from its lane. A lone last block is scheduled as a
// pair with itself. The schedule is wiped at the end.
template <size_t BlockBytes, size_t Lane, class Word, class ScheduleWord, size_t N, class First,
          class Second>
[[gnu::always_inline]] inline void TwoBlocksAtATime(Word* state, const uint8_t* data,
                                                    size_t nblocks, ScheduleWord (&wk)[N],
                                                    First first, Second second) {
  for (; nblocks >= 2; nblocks -= 2, data += 2 * BlockBytes) {
    first(state, data, data + BlockBytes, wk);
    second(state, wk + Lane);
  }
  if (nblocks != 0) first(state, data, data, wk);
  SecureWipe(wk, sizeof wk);
}

// Two blocks at a time with the schedule one pair ahead of the rounds:
// `schedule(first, second, wk)` makes a pair's schedule alone (for the first
// pair), `pairThenSchedule(state, wk, first, second, nextWk)` runs the rounds
// of both blocks scheduled in wk while it schedules the next pair into nextWk,
// and `rounds(state, wk + lane)` runs one block's rounds alone (for the last
// pair). A lone last block is scheduled as a pair with itself. The schedules
// are wiped at the end.
template <size_t BlockBytes, size_t Lane, class Word, class ScheduleWord, size_t N, class Schedule,
          class PairThenSchedule, class Rounds>
[[gnu::always_inline]] inline void PairsScheduledAhead(Word* state, const uint8_t* data,
                                                       size_t nblocks, ScheduleWord (&wk)[2][N],
                                                       Schedule schedule,
                                                       PairThenSchedule pairThenSchedule,
                                                       Rounds rounds) {
  if (nblocks == 0) return;
  size_t inPair = nblocks >= 2 ? 2 : 1;
  schedule(data, data + BlockBytes * (inPair - 1), wk[0]);
  for (int now = 0;; now ^= 1) {
    const uint8_t* next = data + BlockBytes * inPair;
    const size_t left = nblocks - inPair;
    if (left == 0) {
      rounds(state, wk[now]);
      if (inPair == 2) rounds(state, wk[now] + Lane);
      break;
    }
    // Only the last pair can be a lone block, so this one has two.
    const size_t nextInPair = left >= 2 ? 2 : 1;
    pairThenSchedule(state, wk[now], next, next + BlockBytes * (nextInPair - 1), wk[now ^ 1]);
    data = next;
    nblocks = left;
    inPair = nextInPair;
  }
  SecureWipe(wk, sizeof wk);
}

}  // namespace korvane::blocks
