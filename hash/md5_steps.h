// The 64 steps of one MD5 block as separate pieces, so that a kernel can run
// them alone or between the rounds of other digests of the same bytes.
//
// Every step is a = b + rotl(a + f(b, c, d) + M + K, s). Only b arrives late
// (it is the previous step's result), so each step first sums everything that
// does not depend on b, and the round functions are written so that b enters
// through as few operations as possible:
//   F = d ^ (b & (c ^ d))              c ^ d ahead of b
//   G = (b & d) + (c & ~d)             the two terms never share a bit, so the
//                                      or becomes an add and c & ~d goes early
//   H = b ^ (c ^ d)                    c ^ d ahead of b
//   I = c ^ (b | ~d)                   ~d ahead of b
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvane::blocks::md5 {

struct StepParams {
  int word;
  int shift;
  uint32_t constant;
};

// Message word, rotation and additive constant of each step (RFC 1321).
inline constexpr StepParams kSteps[64] = {
    {0, 7, 0xd76aa478},  {1, 12, 0xe8c7b756},  {2, 17, 0x242070db},  {3, 22, 0xc1bdceee},
    {4, 7, 0xf57c0faf},  {5, 12, 0x4787c62a},  {6, 17, 0xa8304613},  {7, 22, 0xfd469501},
    {8, 7, 0x698098d8},  {9, 12, 0x8b44f7af},  {10, 17, 0xffff5bb1}, {11, 22, 0x895cd7be},
    {12, 7, 0x6b901122}, {13, 12, 0xfd987193}, {14, 17, 0xa679438e}, {15, 22, 0x49b40821},
    {1, 5, 0xf61e2562},  {6, 9, 0xc040b340},   {11, 14, 0x265e5a51}, {0, 20, 0xe9b6c7aa},
    {5, 5, 0xd62f105d},  {10, 9, 0x02441453},  {15, 14, 0xd8a1e681}, {4, 20, 0xe7d3fbc8},
    {9, 5, 0x21e1cde6},  {14, 9, 0xc33707d6},  {3, 14, 0xf4d50d87},  {8, 20, 0x455a14ed},
    {13, 5, 0xa9e3e905}, {2, 9, 0xfcefa3f8},   {7, 14, 0x676f02d9},  {12, 20, 0x8d2a4c8a},
    {5, 4, 0xfffa3942},  {8, 11, 0x8771f681},  {11, 16, 0x6d9d6122}, {14, 23, 0xfde5380c},
    {1, 4, 0xa4beea44},  {4, 11, 0x4bdecfa9},  {7, 16, 0xf6bb4b60},  {10, 23, 0xbebfbc70},
    {13, 4, 0x289b7ec6}, {0, 11, 0xeaa127fa},  {3, 16, 0xd4ef3085},  {6, 23, 0x04881d05},
    {9, 4, 0xd9d4d039},  {12, 11, 0xe6db99e5}, {15, 16, 0x1fa27cf8}, {2, 23, 0xc4ac5665},
    {0, 6, 0xf4292244},  {7, 10, 0x432aff97},  {14, 15, 0xab9423a7}, {5, 21, 0xfc93a039},
    {12, 6, 0x655b59c3}, {3, 10, 0x8f0ccc92},  {10, 15, 0xffeff47d}, {1, 21, 0x85845dd1},
    {8, 6, 0x6fa87e4f},  {15, 10, 0xfe2ce6e0}, {6, 15, 0xa3014314},  {13, 21, 0x4e0811a1},
    {4, 6, 0xf7537e82},  {11, 10, 0xbd3af235}, {2, 15, 0x2ad7d2bb},  {9, 21, 0xeb86d391},
};

// A rotate that is always inlined: in the large interleaved kernel the 32-bit
// compiler would otherwise call std::rotl, one call per step.
[[gnu::always_inline]] inline uint32_t Rotl(uint32_t x, int n) { return x << n | x >> (32 - n); }

// The four working words and the block they are working on. The words are
// read straight from the block (little-endian, like the processor), so no
// copy of the message is left behind.
struct Lanes {
  uint32_t a, b, c, d;
  uint32_t a0, b0, c0, d0;
  const uint8_t* block;

  [[gnu::always_inline]] inline void Load(const uint32_t state[4]) {
    a = state[0];
    b = state[1];
    c = state[2];
    d = state[3];
  }

  [[gnu::always_inline]] inline void Store(uint32_t state[4]) const {
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
  }

  [[gnu::always_inline]] inline void Begin(const uint8_t* data) {
    block = data;
    a0 = a;
    b0 = b;
    c0 = c;
    d0 = d;
  }

  [[gnu::always_inline]] inline void End() {
    a += a0;
    b += b0;
    c += c0;
    d += d0;
  }

  // Working word R (0 = a .. 3 = d).
  template <int R>
  [[gnu::always_inline]] inline uint32_t& Reg() {
    if constexpr (R == 0) return a;
    if constexpr (R == 1) return b;
    if constexpr (R == 2) return c;
    if constexpr (R == 3) return d;
  }

  [[gnu::always_inline]] inline uint32_t Word(int k) const {
    uint32_t w;
    std::memcpy(&w, block + 4 * k, sizeof w);
    return w;
  }

  // Step I, a = b + rotl(a + f(b, c, d) + M + K, s), with the roles taken by
  // w, x, y, z: they move back one word with every step, so step 1 works on
  // (d, a, b, c), step 2 on (c, d, a, b).
  template <int I>
  [[gnu::always_inline]] inline void Step() {
    constexpr StepParams p = kSteps[I];
    uint32_t& w = Reg<(64 - I) % 4>();
    const uint32_t x = Reg<(65 - I) % 4>();
    const uint32_t y = Reg<(66 - I) % 4>();
    const uint32_t z = Reg<(67 - I) % 4>();
    if constexpr (I < 16) {
      w += Word(p.word) + p.constant;
      w += z ^ (x & (y ^ z));
    } else if constexpr (I < 32) {
      w += Word(p.word) + p.constant + (y & ~z);
      w += x & z;
    } else if constexpr (I < 48) {
      w += Word(p.word) + p.constant;
      w += x ^ (y ^ z);
    } else {
      w += Word(p.word) + p.constant;
      w += y ^ (x | ~z);
    }
    w = Rotl(w, p.shift) + x;
  }

  // Steps 4Q .. 4Q+3.
  template <int Q>
  [[gnu::always_inline]] inline void FourSteps() {
    Step<4 * Q>();
    Step<4 * Q + 1>();
    Step<4 * Q + 2>();
    Step<4 * Q + 3>();
  }
};

}  // namespace korvane::blocks::md5
