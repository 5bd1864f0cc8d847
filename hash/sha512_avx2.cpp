// SHA-512 compression (also SHA-384): the message schedule of two blocks at a
// time in AVX2 registers, the rounds in scalar registers with BMI2 rotates.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2)

#include <immintrin.h>

#include <array>

#include "hash/simd_entry.h"
#include "hash/wipe.h"

namespace korvane::blocks {
namespace {

constexpr uint64_t kRound[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc,
    0x3956c25bf348b538, 0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118,
    0xd807aa98a3030242, 0x12835b0145706fbe, 0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2,
    0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235, 0xc19bf174cf692694,
    0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5,
    0x983e5152ee66dfab, 0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4,
    0xc6e00bf33da88fc2, 0xd5a79147930aa725, 0x06ca6351e003826f, 0x142929670a0e6e70,
    0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed, 0x53380d139d95b3df,
    0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30,
    0xd192e819d6ef5218, 0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8,
    0x19a4c116b8d2d0c8, 0x1e376c085141ab53, 0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8,
    0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373, 0x682e6ff3d6b2b8a3,
    0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b,
    0xca273eceea26619c, 0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178,
    0x06f067aa72176fba, 0x0a637dc5a2c898a6, 0x113f9804bef90dae, 0x1b710b35131c471b,
    0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc, 0x431d67c49c100d4c,
    0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817};

// The round constants laid out like a schedule register: two words for the
// first block, the same two for the second.
constexpr std::array<uint64_t, 160> PairedRoundConstants() {
  std::array<uint64_t, 160> k{};
  for (int i = 0; i < 40; ++i) {
    k[4 * i + 0] = k[4 * i + 2] = kRound[2 * i];
    k[4 * i + 1] = k[4 * i + 3] = kRound[2 * i + 1];
  }
  return k;
}
alignas(32) constexpr std::array<uint64_t, 160> kPaired = PairedRoundConstants();

#define KORVANE_AVX2 __attribute__((target("avx2,bmi2")))

KORVANE_AVX2 inline uint64_t Rotr(uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }

KORVANE_AVX2 inline __m256i Rotr(__m256i x, int n) {
  return _mm256_or_si256(_mm256_srli_epi64(x, n), _mm256_slli_epi64(x, 64 - n));
}

// sigma0(x) = x >>> 1 ^ x >>> 8 ^ x >> 7; the rotate by one byte is a shuffle.
KORVANE_AVX2 inline __m256i SmallSigma0(__m256i x) {
  const __m256i rotr8 = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8, 1, 2,
                                         3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8);
  return _mm256_xor_si256(_mm256_xor_si256(Rotr(x, 1), _mm256_shuffle_epi8(x, rotr8)),
                          _mm256_srli_epi64(x, 7));
}

// sigma1(x) = x >>> 19 ^ x >>> 61 ^ x >> 6.
KORVANE_AVX2 inline __m256i SmallSigma1(__m256i x) {
  return _mm256_xor_si256(_mm256_xor_si256(Rotr(x, 19), Rotr(x, 61)), _mm256_srli_epi64(x, 6));
}

// Sixteen bytes of each block, as two big-endian words per 128-bit lane.
KORVANE_AVX2 inline __m256i LoadPair(const uint8_t* first, const uint8_t* second) {
  const __m256i byteSwap = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7,
                                            6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  const __m256i both = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(second)), 1);
  return _mm256_shuffle_epi8(both, byteSwap);
}

KORVANE_AVX2 inline void StoreWithConstants(uint64_t* wk, __m256i x, int k) {
  const __m256i sum = _mm256_add_epi64(
      x, _mm256_load_si256(reinterpret_cast<const __m256i*>(kPaired.data() + 4 * k)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(wk + 4 * k), sum);
}

// Keeps the compiler from re-associating a sum across this point.
#define KORVANE_PIN(x) __asm__("" : "+r"(x))

// One round; the caller rotates the names instead of moving values. The sum
// is ordered for the shortest chain from e: h + w + k is ready early, Ch(e,f,g)
// two operations after e and Sigma1(e) three, so e' = d + T1 is ready five
// operations after e. The same holds for a' from a.
#define KORVANE_SHA512_ROUND(a, b, c, d, e, f, g, h, wk) \
  do {                                                   \
    h += (wk);                                           \
    KORVANE_PIN(h);                                      \
    h += (g) ^ ((e) & ((f) ^ (g)));                      \
    KORVANE_PIN(h);                                      \
    h += Rotr(e, 14) ^ Rotr(e, 18) ^ Rotr(e, 41);        \
    d += h;                                              \
    h += (((a) ^ (b)) & ((b) ^ (c))) ^ (b);              \
    KORVANE_PIN(h);                                      \
    h += Rotr(a, 28) ^ Rotr(a, 34) ^ Rotr(a, 39);        \
  } while (0)

// Words 2k and 2k+1 of both blocks; x[] keeps the last sixteen words as eight
// pairs, x[s] (s = k mod 8) holding words 2k-16 and 2k-15 until it is replaced.
#define KORVANE_SHA512_SCHEDULE(s, k)                                             \
  do {                                                                            \
    const __m256i w15 = _mm256_alignr_epi8(x[((s) + 1) & 7], x[s], 8);            \
    const __m256i w7 = _mm256_alignr_epi8(x[((s) + 5) & 7], x[((s) + 4) & 7], 8); \
    x[s] = _mm256_add_epi64(_mm256_add_epi64(x[s], SmallSigma0(w15)),             \
                            _mm256_add_epi64(w7, SmallSigma1(x[((s) + 7) & 7]))); \
    StoreWithConstants(wk, x[s], k);                                              \
  } while (0)

// Eight rounds of one block, reading w+k at wk[0,1], wk[4,5], wk[8,9], wk[12,13].
#define KORVANE_SHA512_EIGHT(w)                            \
  do {                                                     \
    KORVANE_SHA512_ROUND(a, b, c, d, e, f, g, h, (w)[0]);  \
    KORVANE_SHA512_ROUND(h, a, b, c, d, e, f, g, (w)[1]);  \
    KORVANE_SHA512_ROUND(g, h, a, b, c, d, e, f, (w)[4]);  \
    KORVANE_SHA512_ROUND(f, g, h, a, b, c, d, e, (w)[5]);  \
    KORVANE_SHA512_ROUND(e, f, g, h, a, b, c, d, (w)[8]);  \
    KORVANE_SHA512_ROUND(d, e, f, g, h, a, b, c, (w)[9]);  \
    KORVANE_SHA512_ROUND(c, d, e, f, g, h, a, b, (w)[12]); \
    KORVANE_SHA512_ROUND(b, c, d, e, f, g, h, a, (w)[13]); \
  } while (0)

// Adds the working variables into the chaining state.
#define KORVANE_SHA512_FEED_FORWARD()                           \
  do {                                                          \
    state[0] += a, state[1] += b, state[2] += c, state[3] += d; \
    state[4] += e, state[5] += f, state[6] += g, state[7] += h; \
  } while (0)

#define KORVANE_SHA512_LOAD_STATE()                                \
  uint64_t a = state[0], b = state[1], c = state[2], d = state[3]; \
  uint64_t e = state[4], f = state[5], g = state[6], h = state[7]

// Schedules two blocks (one per 128-bit lane of the vector registers) into
// wk: pair k of the first block at wk[4k], of the second at wk[4k+2]. The
// rounds of the first block over `state` run at the same time, eight pairs
// behind the schedule, so the vector and the scalar work overlap.
KORVANE_REALIGN_STACK KORVANE_AVX2 void ScheduleWithFirstRounds(uint64_t state[8],
                                                                const uint8_t* first,
                                                                const uint8_t* second,
                                                                uint64_t wk[160]) {
  __m256i x[8];
  for (int k = 0; k < 8; ++k) {
    x[k] = LoadPair(first + 16 * k, second + 16 * k);
    StoreWithConstants(wk, x[k], k);
  }
  KORVANE_SHA512_LOAD_STATE();
  for (int part = 0; part < 4; ++part) {
    const int k0 = 8 * part + 8;
    const uint64_t* w = wk + 32 * part;
    KORVANE_SHA512_EIGHT(w);
    KORVANE_SHA512_SCHEDULE(0, k0 + 0);
    KORVANE_SHA512_SCHEDULE(1, k0 + 1);
    KORVANE_SHA512_SCHEDULE(2, k0 + 2);
    KORVANE_SHA512_SCHEDULE(3, k0 + 3);
    KORVANE_SHA512_EIGHT(w + 16);
    KORVANE_SHA512_SCHEDULE(4, k0 + 4);
    KORVANE_SHA512_SCHEDULE(5, k0 + 5);
    KORVANE_SHA512_SCHEDULE(6, k0 + 6);
    KORVANE_SHA512_SCHEDULE(7, k0 + 7);
  }
  KORVANE_SHA512_EIGHT(wk + 128);
  KORVANE_SHA512_EIGHT(wk + 144);
  KORVANE_SHA512_FEED_FORWARD();
}

// The 80 rounds of one block over `state` from a finished schedule; `wk`
// points at the block's lane (wk[4k], wk[4k+1] are its pair k).
KORVANE_REALIGN_STACK KORVANE_AVX2 void RoundsFromSchedule(uint64_t state[8], const uint64_t* wk) {
  KORVANE_SHA512_LOAD_STATE();
  for (int part = 0; part < 10; ++part) {
    KORVANE_SHA512_EIGHT(wk + 16 * part);
  }
  KORVANE_SHA512_FEED_FORWARD();
}

}  // namespace

KORVANE_REALIGN_STACK KORVANE_AVX2 void Sha512Avx2(uint64_t state[8], const uint8_t* data,
                                                   size_t nblocks) {
  alignas(16) uint64_t wk[160];
  for (; nblocks >= 2; nblocks -= 2, data += 256) {
    ScheduleWithFirstRounds(state, data, data + 128, wk);
    RoundsFromSchedule(state, wk + 2);
  }
  if (nblocks != 0) {
    // A lone last block is scheduled as a pair with itself.
    ScheduleWithFirstRounds(state, data, data, wk);
  }
  SecureWipe(wk, sizeof wk);
}

KORVANE_REALIGN_STACK KORVANE_AVX2 void Sha384And512Avx2(uint64_t s384[8], uint64_t s512[8],
                                                         const uint8_t* data, size_t nblocks) {
  alignas(16) uint64_t wk[160];
  for (; nblocks >= 2; nblocks -= 2, data += 256) {
    ScheduleWithFirstRounds(s512, data, data + 128, wk);
    RoundsFromSchedule(s384, wk);
    RoundsFromSchedule(s512, wk + 2);
    RoundsFromSchedule(s384, wk + 2);
  }
  if (nblocks != 0) {
    ScheduleWithFirstRounds(s512, data, data, wk);
    RoundsFromSchedule(s384, wk);
  }
  SecureWipe(wk, sizeof wk);
}

#undef KORVANE_SHA512_ROUND
#undef KORVANE_SHA512_SCHEDULE
#undef KORVANE_SHA512_EIGHT
#undef KORVANE_SHA512_FEED_FORWARD
#undef KORVANE_SHA512_LOAD_STATE
#undef KORVANE_AVX2
#undef KORVANE_PIN

}  // namespace korvane::blocks

#endif
