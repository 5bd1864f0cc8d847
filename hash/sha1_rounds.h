// The scalar rounds of SHA-1 shared by the kernels that schedule the message
// in vector registers: the schedule leaves w + k of each round in memory, in
// groups of four words, and the rounds read them from there. Inlined into each
// kernel, so the code follows that kernel's target.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace korvane::blocks::sha1 {

inline constexpr uint32_t kRound[4] = {0x5a827999, 0x6ed9eba1, 0x8f1bbcdc, 0xca62c1d6};

// The round constant of every word of a schedule of `Blocks` blocks side by
// side, laid out as the schedule is: groups of four words, the groups of the
// blocks taking turns.
template <size_t Blocks>
constexpr std::array<uint32_t, 80 * Blocks> WordConstants() {
  std::array<uint32_t, 80 * Blocks> k{};
  for (size_t i = 0; i < k.size(); ++i) k[i] = kRound[i / (20 * Blocks)];
  return k;
}
alignas(32) inline constexpr std::array<uint32_t, 80> kWordRound = WordConstants<1>();
alignas(32) inline constexpr std::array<uint32_t, 160> kPairedWordRound = WordConstants<2>();

// A rotate that is always inlined: in the large kernels the compiler would
// otherwise call std::rotl, one call per rotate.
[[gnu::always_inline]] inline uint32_t Rotl(uint32_t x, int n) { return x << n | x >> (32 - n); }

// The five working words; round T finds a at v[(5 - T % 5) % 5] and the
// others after it, so no value moves between rounds.
struct Words {
  uint32_t v[5];

  [[gnu::always_inline]] inline void Load(const uint32_t state[5]) {
    for (int i = 0; i < 5; ++i) v[i] = state[i];
  }
  [[gnu::always_inline]] inline void AddTo(uint32_t state[5]) const {
    for (int i = 0; i < 5; ++i) state[i] += v[i];
  }

  // Round T with its w + k. The order of the sum is left to the compiler,
  // which keeps the new word two operations (rotate and add) behind a;
  // pinning it by hand measured slower.
  template <int T>
  [[gnu::always_inline]] inline void Round(uint32_t wk) {
    constexpr int A = (5 - T % 5) % 5, B = (A + 1) % 5, C = (A + 2) % 5, D = (A + 3) % 5,
                  E = (A + 4) % 5;
    uint32_t& e = v[E];
    e += wk;
    if constexpr (T < 20) {
      e += v[D] ^ (v[B] & (v[C] ^ v[D]));
    } else if constexpr (T >= 40 && T < 60) {
      e += (v[B] & v[C]) + (v[D] & (v[B] ^ v[C]));
    } else {
      e += v[B] ^ v[C] ^ v[D];
    }
    e += Rotl(v[A], 5);
    v[B] = Rotl(v[B], 30);
  }

  // The four rounds of group G, whose w + k are at wk[0 .. 3].
  template <int G>
  [[gnu::always_inline]] inline void Group(const uint32_t* wk) {
    Round<4 * G + 0>(wk[0]);
    Round<4 * G + 1>(wk[1]);
    Round<4 * G + 2>(wk[2]);
    Round<4 * G + 3>(wk[3]);
  }

  // All 80 rounds; group g's words at wk[g * Stride].
  template <int Stride, int... G>
  [[gnu::always_inline]] inline void AllGroups(const uint32_t* wk,
                                               std::integer_sequence<int, G...>) {
    (Group<G>(wk + G * Stride), ...);
  }
};

}  // namespace korvane::blocks::sha1

// The 80 rounds of a block whose schedule is still being made: the rounds of
// group G run after group G + 4 is scheduled, so each group's words were
// stored four groups earlier. A macro rather than a function, so that it
// takes the target of the kernel it is written in.
#define KORVANE_SHA1_STEP(words, schedule, wk, stride, G) \
  do {                                                    \
    if ((G) + 4 < 20) (schedule).Next((wk), (G) + 4);     \
    (words).Group<G>((wk) + (stride) * (G));              \
  } while (0)
#define KORVANE_SHA1_SCHEDULED_ROUNDS(words, schedule, wk, stride) \
  do {                                                             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 0);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 1);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 2);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 3);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 4);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 5);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 6);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 7);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 8);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 9);             \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 10);            \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 11);            \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 12);            \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 13);            \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 14);            \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 15);            \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 16);            \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 17);            \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 18);            \
    KORVANE_SHA1_STEP(words, schedule, wk, stride, 19);            \
  } while (0)
