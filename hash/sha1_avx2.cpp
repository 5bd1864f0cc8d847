// SHA-1 compression without the SHA extensions: the message schedule of two
// blocks at a time in AVX2 registers (one block per 128-bit lane, four words
// each), the rounds in scalar registers with BMI2 rotates, the rounds of the
// first block running while the schedule is still being made.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2) && \
    !defined(KORVANE_NO_SHA1_AVX2)

#include <immintrin.h>

#include "hash/sha1_rounds.h"
#include "hash/simd_entry.h"
#include "hash/wipe.h"

#define KORVANE_AVX2 __attribute__((target("avx2,bmi2")))

namespace korvane::blocks {
namespace {

KORVANE_AVX2 inline __m256i Rotl(__m256i x, int n) {
  return _mm256_or_si256(_mm256_slli_epi32(x, n), _mm256_srli_epi32(x, 32 - n));
}

// Group k (words 4k .. 4k+3) of the first block lands at wk[8k .. 8k+3], of
// the second at wk[8k+4 .. 8k+7], each word with its round constant added.
// x[] keeps the last eight groups.
struct Schedule {
  __m256i x[8];

  KORVANE_AVX2 [[gnu::always_inline]] inline void Store(uint32_t* wk, int k) {
    const __m256i sum =
        _mm256_add_epi32(x[k & 7], _mm256_set1_epi32(static_cast<int>(sha1::kRound[k / 5])));
    _mm256_store_si256(reinterpret_cast<__m256i*>(wk + 8 * k), sum);
  }

  KORVANE_AVX2 [[gnu::always_inline]] inline void Start(const uint8_t* first, const uint8_t* second,
                                                        uint32_t* wk) {
    const __m256i byteSwap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12,
                                              3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    for (int k = 0; k < 4; ++k) {
      const __m256i both = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 16 * k))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + 16 * k)), 1);
      x[k] = _mm256_shuffle_epi8(both, byteSwap);
      Store(wk, k);
    }
  }

  // Group k (4 <= k < 20), from the groups before it.
  KORVANE_AVX2 [[gnu::always_inline]] inline void Next(uint32_t* wk, int k) {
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
KORVANE_REALIGN_STACK KORVANE_AVX2 void ScheduleWithFirstRounds(uint32_t state[5],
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
KORVANE_REALIGN_STACK KORVANE_AVX2 void RoundsFromSchedule(uint32_t state[5], const uint32_t* wk) {
  sha1::Words words;
  words.Load(state);
  words.AllGroups<8>(wk, std::make_integer_sequence<int, 20>{});
  words.AddTo(state);
}

}  // namespace

KORVANE_REALIGN_STACK KORVANE_AVX2 void Sha1Avx2(uint32_t state[5], const uint8_t* data,
                                                 size_t nblocks) {
  alignas(32) uint32_t wk[160];
  for (; nblocks >= 2; nblocks -= 2, data += 128) {
    ScheduleWithFirstRounds(state, data, data + 64, wk);
    RoundsFromSchedule(state, wk + 4);
  }
  if (nblocks != 0) {
    // A lone last block is scheduled as a pair with itself.
    ScheduleWithFirstRounds(state, data, data, wk);
  }
  SecureWipe(wk, sizeof wk);
}

}  // namespace korvane::blocks

#endif
