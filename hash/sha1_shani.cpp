// SHA-1 compression with the x86 SHA extensions.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_SHA_NI)

#include <immintrin.h>

#include "hash/simd_entry.h"

namespace korvane::blocks {

// abcd holds A in the highest lane; e travels in the highest lane of the
// register that sha1nexte derives from the previous abcd. w[0..3] are the last
// sixteen message words; group g+4 is computed while group g runs. The round
// function selector must be an immediate, hence the macro.
#define KORVANE_SHA1_GROUP(g, fn)                                    \
  do {                                                               \
    if ((g) != 0) {                                                  \
      e = _mm_sha1nexte_epu32(prev, w[(g)&3]);                       \
    }                                                                \
    prev = abcd;                                                     \
    abcd = _mm_sha1rnds4_epu32(abcd, e, fn);                         \
    if ((g) < 16) {                                                  \
      __m128i next = _mm_sha1msg1_epu32(w[(g)&3], w[((g) + 1) & 3]); \
      next = _mm_xor_si128(next, w[((g) + 2) & 3]);                  \
      w[(g)&3] = _mm_sha1msg2_epu32(next, w[((g) + 3) & 3]);         \
    }                                                                \
  } while (0)

KORVANE_REALIGN_STACK __attribute__((target("sha,sse4.1,ssse3"))) void Sha1ShaNi(
    uint32_t state[5], const uint8_t* data, size_t nblocks) {
  // Big-endian words, first word in the highest lane.
  const __m128i wordSwap = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);

  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
  __m128i eSaved = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);

  for (; nblocks != 0; --nblocks, data += 64) {
    const __m128i abcdSaved = abcd;
    __m128i w[4];
    for (int i = 0; i < 4; ++i) {
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)),
                              wordSwap);
    }
    __m128i e = _mm_add_epi32(eSaved, w[0]);
    __m128i prev;

    KORVANE_SHA1_GROUP(0, 0);
    KORVANE_SHA1_GROUP(1, 0);
    KORVANE_SHA1_GROUP(2, 0);
    KORVANE_SHA1_GROUP(3, 0);
    KORVANE_SHA1_GROUP(4, 0);
    KORVANE_SHA1_GROUP(5, 1);
    KORVANE_SHA1_GROUP(6, 1);
    KORVANE_SHA1_GROUP(7, 1);
    KORVANE_SHA1_GROUP(8, 1);
    KORVANE_SHA1_GROUP(9, 1);
    KORVANE_SHA1_GROUP(10, 2);
    KORVANE_SHA1_GROUP(11, 2);
    KORVANE_SHA1_GROUP(12, 2);
    KORVANE_SHA1_GROUP(13, 2);
    KORVANE_SHA1_GROUP(14, 2);
    KORVANE_SHA1_GROUP(15, 3);
    KORVANE_SHA1_GROUP(16, 3);
    KORVANE_SHA1_GROUP(17, 3);
    KORVANE_SHA1_GROUP(18, 3);
    KORVANE_SHA1_GROUP(19, 3);

    eSaved = _mm_sha1nexte_epu32(prev, eSaved);
    abcd = _mm_add_epi32(abcd, abcdSaved);
  }

  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<uint32_t>(_mm_extract_epi32(eSaved, 3));
}

#undef KORVANE_SHA1_GROUP

}  // namespace korvane::blocks

#endif
