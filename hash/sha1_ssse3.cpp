// SHA-1 compression without the SHA extensions or AVX2: the message schedule
// of one block in SSSE3 registers (four words each), the rounds in scalar
// registers, each group of rounds running while the group four ahead is
// scheduled.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_SSSE3) && \
    !defined(KORVANE_NO_SHA1_SSSE3)

#include <immintrin.h>

#include "hash/sha1_rounds.h"
#include "hash/simd_entry.h"
#include "hash/wipe.h"

#define KORVANE_SSSE3 __attribute__((target("ssse3")))

namespace korvane::blocks {
namespace {

KORVANE_SSSE3 inline __m128i Rotl(__m128i x, int n) {
  return _mm_or_si128(_mm_slli_epi32(x, n), _mm_srli_epi32(x, 32 - n));
}

// Group k of the block's words, with the round constants added, at wk[4k];
// x[] keeps the last eight groups.
struct Schedule {
  __m128i x[8];

  KORVANE_SSSE3 [[gnu::always_inline]] inline void Store(uint32_t* wk, int k) {
    const __m128i sum =
        _mm_add_epi32(x[k & 7], _mm_set1_epi32(static_cast<int>(sha1::kRound[k / 5])));
    _mm_store_si128(reinterpret_cast<__m128i*>(wk + 4 * k), sum);
  }

  KORVANE_SSSE3 [[gnu::always_inline]] inline void Start(const uint8_t* data, uint32_t* wk) {
    const __m128i byteSwap = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    for (int k = 0; k < 4; ++k) {
      x[k] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k)),
                              byteSwap);
      Store(wk, k);
    }
  }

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
