// Two SHA-512-family digests of the same bytes (SHA-384 and SHA-512) in one
// pass: one message schedule for both, and the rounds of both states side by
// side in the AVX2 registers.
//
// Layout: 128-bit lane 0 holds the first state, lane 1 the second; within a
// lane the low word comes from the a..d half of the state and the high word
// from the e..h half, so that p0 = (a, e), p1 = (b, f), p2 = (c, g) and
// p3 = (d, h). One round then works on all four 64-bit lanes at once:
//   (Sigma0(a), Sigma1(e))   six variable shifts of p0
//   (Maj(a,b,c), Ch(e,f,g))  one formula, Maj(a,b,c) being Ch(a^b, c, b)
//   T1 = h + w + k + Sigma1(e) + Ch(e,f,g)   in the high word of each lane
//   new (a, e) = (T1 + Sigma0(a) + Maj(a,b,c), T1 + d)
// and the names p0..p3 rotate instead of the values moving. Every shuffle
// stays inside a 128-bit lane.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2) && \
    !defined(KORVANE_NO_FUSED_SHA512)

#include "hash/sha512_schedule_avx2.h"
#include "hash/wipe.h"

namespace korvane::blocks {
namespace {

using sha512::Schedule;

// Shift counts for (Sigma0, Sigma1) in each lane: the three rotations are
// x >> r | x << (64 - r).
alignas(32) constexpr uint64_t kRight[3][4] = {
    {28, 14, 28, 14}, {34, 18, 34, 18}, {39, 41, 39, 41}};
alignas(32) constexpr uint64_t kLeft[3][4] = {{36, 50, 36, 50}, {30, 46, 30, 46}, {25, 23, 25, 23}};

KORVANE_AVX2 inline __m256i Counts(const uint64_t (&c)[4]) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(c));
}

// (Sigma0(a), Sigma1(e)) in every lane.
KORVANE_AVX2 inline __m256i BigSigmas(__m256i p) {
  const __m256i r0 = _mm256_xor_si256(_mm256_srlv_epi64(p, Counts(kRight[0])),
                                      _mm256_sllv_epi64(p, Counts(kLeft[0])));
  const __m256i r1 = _mm256_xor_si256(_mm256_srlv_epi64(p, Counts(kRight[1])),
                                      _mm256_sllv_epi64(p, Counts(kLeft[1])));
  const __m256i r2 = _mm256_xor_si256(_mm256_srlv_epi64(p, Counts(kRight[2])),
                                      _mm256_sllv_epi64(p, Counts(kLeft[2])));
  return _mm256_xor_si256(_mm256_xor_si256(r0, r1), r2);
}

// Low word of each lane from x, high word from y.
KORVANE_AVX2 inline __m256i LowHigh(__m256i x, __m256i y) { return _mm256_blend_epi32(x, y, 0xCC); }

// One round of both states. `y` holds p1 ^ p2 on entry and p0 ^ p1 (the next
// round's p1 ^ p2) on return; the new (a, e) replaces p3.
#define KORVANE_PAIR_ROUND(p0, p1, p2, p3, y, wk)                                          \
  do {                                                                                     \
    const __m256i ab = _mm256_xor_si256(p0, p1);                                           \
    /* (Ch(a^b, c, b), Ch(e, f, g)), as Ch(x, u, v) = v ^ (x & (u ^ v)) with */            \
    /* x = (a^b, e), u ^ v = (b^c, f^g) (that is y) and v = (b, g). */                     \
    const __m256i choose =                                                                 \
        _mm256_xor_si256(LowHigh(p1, p2), _mm256_and_si256(LowHigh(ab, p0), y));           \
    const __m256i sums = _mm256_add_epi64(BigSigmas(p0), choose);                          \
    const __m256i t1 = _mm256_add_epi64(                                                   \
        _mm256_add_epi64(p3, _mm256_set1_epi64x(static_cast<long long>(wk))), sums);       \
    p3 = _mm256_add_epi64(_mm256_unpackhi_epi64(t1, t1), _mm256_unpacklo_epi64(sums, p3)); \
    y = ab;                                                                                \
  } while (0)

// Four rounds, reading w+k at the given offsets; afterwards the names are back
// where they started.
#define KORVANE_PAIR_FOUR(w, i0, i1, i2, i3)        \
  do {                                              \
    KORVANE_PAIR_ROUND(p0, p1, p2, p3, y, (w)[i0]); \
    KORVANE_PAIR_ROUND(p3, p0, p1, p2, y, (w)[i1]); \
    KORVANE_PAIR_ROUND(p2, p3, p0, p1, y, (w)[i2]); \
    KORVANE_PAIR_ROUND(p1, p2, p3, p0, y, (w)[i3]); \
  } while (0)

// Eight rounds of one block, reading w+k at wk[0,1], wk[4,5], wk[8,9], wk[12,13].
#define KORVANE_PAIR_EIGHT(w)           \
  do {                                  \
    KORVANE_PAIR_FOUR(w, 0, 1, 4, 5);   \
    KORVANE_PAIR_FOUR(w, 8, 9, 12, 13); \
  } while (0)

struct PairState {
  __m256i p[4];

  KORVANE_AVX2 void Load(const uint64_t first[8], const uint64_t second[8]) {
    for (int i = 0; i < 4; ++i) {
      p[i] = _mm256_setr_epi64x(
          static_cast<long long>(first[i]), static_cast<long long>(first[i + 4]),
          static_cast<long long>(second[i]), static_cast<long long>(second[i + 4]));
    }
  }

  KORVANE_AVX2 void Store(uint64_t first[8], uint64_t second[8]) const {
    for (int i = 0; i < 4; ++i) {
      alignas(32) uint64_t words[4];
      _mm256_store_si256(reinterpret_cast<__m256i*>(words), p[i]);
      first[i] = words[0];
      first[i + 4] = words[1];
      second[i] = words[2];
      second[i + 4] = words[3];
    }
  }
};

// The 80 rounds of one block over both states from a finished schedule; `wk`
// points at the block's lane (wk[4k], wk[4k+1] are its pair k).
KORVANE_REALIGN_STACK KORVANE_AVX2 void PairRounds(PairState& state, const uint64_t* wk) {
  __m256i p0 = state.p[0], p1 = state.p[1], p2 = state.p[2], p3 = state.p[3];
  __m256i y = _mm256_xor_si256(p1, p2);
  for (int part = 0; part < 10; ++part) KORVANE_PAIR_EIGHT(wk + 16 * part);
  state.p[0] = _mm256_add_epi64(state.p[0], p0);
  state.p[1] = _mm256_add_epi64(state.p[1], p1);
  state.p[2] = _mm256_add_epi64(state.p[2], p2);
  state.p[3] = _mm256_add_epi64(state.p[3], p3);
}

// Schedules two blocks into wk (see Schedule) while the rounds of the first
// block over both states run eight pairs behind it.
KORVANE_REALIGN_STACK KORVANE_AVX2 void ScheduleWithFirstPairRounds(PairState& state,
                                                                    const uint8_t* first,
                                                                    const uint8_t* second,
                                                                    uint64_t wk[160]) {
  Schedule schedule;
  schedule.Start(first, second, wk);
  __m256i p0 = state.p[0], p1 = state.p[1], p2 = state.p[2], p3 = state.p[3];
  __m256i y = _mm256_xor_si256(p1, p2);
  for (int part = 0; part < 4; ++part) {
    const int k0 = 8 * part + 8;
    const uint64_t* w = wk + 32 * part;
    KORVANE_PAIR_EIGHT(w);
    for (int k = k0; k < k0 + 4; ++k) schedule.Next(wk, k);
    KORVANE_PAIR_EIGHT(w + 16);
    for (int k = k0 + 4; k < k0 + 8; ++k) schedule.Next(wk, k);
  }
  KORVANE_PAIR_EIGHT(wk + 128);
  KORVANE_PAIR_EIGHT(wk + 144);
  state.p[0] = _mm256_add_epi64(state.p[0], p0);
  state.p[1] = _mm256_add_epi64(state.p[1], p1);
  state.p[2] = _mm256_add_epi64(state.p[2], p2);
  state.p[3] = _mm256_add_epi64(state.p[3], p3);
}

}  // namespace

KORVANE_REALIGN_STACK KORVANE_AVX2 void Sha384And512Avx2(uint64_t s384[8], uint64_t s512[8],
                                                         const uint8_t* data, size_t nblocks) {
  alignas(32) uint64_t wk[160];
  PairState state;
  state.Load(s384, s512);
  for (; nblocks >= 2; nblocks -= 2, data += 256) {
    ScheduleWithFirstPairRounds(state, data, data + 128, wk);
    PairRounds(state, wk + 2);
  }
  if (nblocks != 0) {
    // A lone last block is scheduled as a pair with itself.
    ScheduleWithFirstPairRounds(state, data, data, wk);
  }
  state.Store(s384, s512);
  SecureWipe(wk, sizeof wk);
}

KORVANE_REALIGN_STACK KORVANE_AVX2 void Sha512VectorAvx2(uint64_t state[8], const uint8_t* data,
                                                         size_t nblocks) {
  // The second lane computes the same digest and is thrown away: the vector
  // units do both lanes in the time of one.
  alignas(32) uint64_t idle[8];
  for (int i = 0; i < 8; ++i) idle[i] = state[i];
  Sha384And512Avx2(state, idle, data, nblocks);
  SecureWipe(idle, sizeof idle);
}

#undef KORVANE_PAIR_ROUND
#undef KORVANE_PAIR_FOUR
#undef KORVANE_PAIR_EIGHT

}  // namespace korvane::blocks

#endif
