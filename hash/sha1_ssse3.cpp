// SHA-1 compression without the SHA extensions or AVX2: the message schedule
// of one block in SSSE3 registers (four words each), the rounds in scalar
// registers. The 64-bit build schedules the next block while this one runs
// its rounds; the 32-bit build, short of registers, runs each group of rounds
// while the group four ahead in the same block is scheduled.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_SSSE3) && \
    !defined(KORVANE_NO_SHA1_SSSE3)

#include <immintrin.h>

#include <utility>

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

  // Group k (k < 20) of the block at `data`.
  KORVANE_SSSE3 [[gnu::always_inline]] inline void Group(const uint8_t* data, uint32_t* wk, int k) {
    if (k < 4) {
      Load(data, wk, k);
    } else {
      Next(wk, k);
    }
  }
};

#if !defined(__i386__)
// The 64-bit build schedules the next block while this one runs its rounds,
// one group of each in turn (see the AVX2 kernel).
template <int... G>
KORVANE_SSSE3 [[gnu::always_inline]] inline void BlockWhileScheduling(
    uint32_t state[5], const uint32_t* wk, const uint8_t* next, uint32_t* nextWk,
    std::integer_sequence<int, G...>) {
  Schedule schedule;
  sha1::Words words;
  words.Load(state);
  ((schedule.Group(next, nextWk, G), words.Group<G>(wk + 4 * G)), ...);
  words.AddTo(state);
}

KORVANE_REALIGN_STACK KORVANE_SSSE3 void BlockThenSchedule(uint32_t state[5], const uint32_t* wk,
                                                           const uint8_t* next, uint32_t* nextWk) {
  BlockWhileScheduling(state, wk, next, nextWk, std::make_integer_sequence<int, 20>{});
}

template <int... K>
KORVANE_SSSE3 [[gnu::always_inline]] inline void ScheduleGroups(const uint8_t* data, uint32_t* wk,
                                                                std::integer_sequence<int, K...>) {
  Schedule schedule;
  (schedule.Group(data, wk, K), ...);
}

KORVANE_REALIGN_STACK KORVANE_SSSE3 void ScheduleOnly(const uint8_t* data, uint32_t* wk) {
  ScheduleGroups(data, wk, std::make_integer_sequence<int, 20>{});
}

KORVANE_REALIGN_STACK KORVANE_SSSE3 void RoundsFromSchedule(uint32_t state[5], const uint32_t* wk) {
  sha1::Words words;
  words.Load(state);
  words.AllGroups<4>(wk, std::make_integer_sequence<int, 20>{});
  words.AddTo(state);
}
#endif

}  // namespace

KORVANE_REALIGN_STACK KORVANE_SSSE3 void Sha1Ssse3(uint32_t state[5], const uint8_t* data,
                                                   size_t nblocks) {
#if !defined(__i386__)
  if (nblocks == 0) return;
  alignas(16) uint32_t ahead[2][80];
  ScheduleOnly(data, ahead[0]);
  int now = 0;
  for (; nblocks > 1; --nblocks, now ^= 1) {
    data += 64;
    BlockThenSchedule(state, ahead[now], data, ahead[now ^ 1]);
  }
  RoundsFromSchedule(state, ahead[now]);
  SecureWipe(ahead, sizeof ahead);
#else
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
#endif
}

}  // namespace korvane::blocks

#endif
