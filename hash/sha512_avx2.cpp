// SHA-512 compression (also SHA-384): the message schedule of two blocks at a
// time in AVX2 registers, the rounds in scalar registers with BMI2 rotates.
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_AVX2)

#include "hash/schedule_words.h"
#include "hash/sha512_schedule_avx2.h"

namespace korvane::blocks {
namespace {

using sha512::Schedule;

KORVANE_AVX2_BMI2 inline uint64_t Rotr(uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }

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

// Schedules two blocks into wk (see Schedule). The rounds of the first block
// over `state` run at the same time, eight pairs behind the schedule, so the
// vector and the scalar work overlap.
KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void ScheduleWithFirstRounds(uint64_t state[8],
                                                                     const uint8_t* first,
                                                                     const uint8_t* second,
                                                                     uint64_t wk[160]) {
  Schedule schedule;
  schedule.Start(first, second, wk);
  KORVANE_SHA512_LOAD_STATE();
  for (int part = 0; part < 4; ++part) {
    const int k0 = 8 * part + 8;
    const uint64_t* w = wk + 32 * part;
    KORVANE_SHA512_EIGHT(w);
    for (int k = k0; k < k0 + 4; ++k) schedule.Next(wk, k);
    KORVANE_SHA512_EIGHT(w + 16);
    for (int k = k0 + 4; k < k0 + 8; ++k) schedule.Next(wk, k);
  }
  KORVANE_SHA512_EIGHT(wk + 128);
  KORVANE_SHA512_EIGHT(wk + 144);
  KORVANE_SHA512_FEED_FORWARD();
}

// The 80 rounds of one block over `state` from a finished schedule; `wk`
// points at the block's lane (wk[4k], wk[4k+1] are its pair k).
KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void RoundsFromSchedule(uint64_t state[8],
                                                                const uint64_t* wk) {
  KORVANE_SHA512_LOAD_STATE();
  for (int part = 0; part < 10; ++part) {
    KORVANE_SHA512_EIGHT(wk + 16 * part);
  }
  KORVANE_SHA512_FEED_FORWARD();
}

}  // namespace

KORVANE_REALIGN_STACK KORVANE_AVX2_BMI2 void Sha512Avx2(uint64_t state[8], const uint8_t* data,
                                                        size_t nblocks) {
  alignas(16) uint64_t wk[160];
  TwoBlocksAtATime<128, 2>(state, data, nblocks, wk, ScheduleWithFirstRounds, RoundsFromSchedule);
}

#undef KORVANE_SHA512_ROUND
#undef KORVANE_SHA512_EIGHT
#undef KORVANE_SHA512_FEED_FORWARD
#undef KORVANE_SHA512_LOAD_STATE
#undef KORVANE_PIN

}  // namespace korvane::blocks

#endif
