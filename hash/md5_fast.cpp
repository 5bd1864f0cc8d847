// MD5 compression, scalar, arranged for the shortest dependency chain.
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
#include "hash/blocks.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_MD5_FAST)

#include <cstring>

namespace korvane::blocks {
namespace {

inline uint32_t Rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

// The words are little-endian, like the processor. They are read straight
// from the input, so no copy of the message is left behind.
inline uint32_t Word(const uint8_t* block, int k) {
  uint32_t w;
  std::memcpy(&w, block + 4 * k, sizeof w);
  return w;
}

}  // namespace

#define KORVANE_MD5_F(a, b, c, d, k, s, t) \
  do {                                     \
    a += Word(data, k) + (t);              \
    a += (d) ^ ((b) & ((c) ^ (d)));        \
    a = Rotl(a, s) + (b);                  \
  } while (0)

#define KORVANE_MD5_G(a, b, c, d, k, s, t)   \
  do {                                       \
    a += Word(data, k) + (t) + ((c) & ~(d)); \
    a += (b) & (d);                          \
    a = Rotl(a, s) + (b);                    \
  } while (0)

#define KORVANE_MD5_H(a, b, c, d, k, s, t) \
  do {                                     \
    a += Word(data, k) + (t);              \
    a += (b) ^ ((c) ^ (d));                \
    a = Rotl(a, s) + (b);                  \
  } while (0)

#define KORVANE_MD5_I(a, b, c, d, k, s, t) \
  do {                                     \
    a += Word(data, k) + (t);              \
    a += (c) ^ ((b) | ~(d));               \
    a = Rotl(a, s) + (b);                  \
  } while (0)

void Md5Fast(uint32_t state[4], const uint8_t* data, size_t nblocks) {
  uint32_t a = state[0];
  uint32_t b = state[1];
  uint32_t c = state[2];
  uint32_t d = state[3];

  for (; nblocks != 0; --nblocks, data += 64) {
    const uint32_t a0 = a;
    const uint32_t b0 = b;
    const uint32_t c0 = c;
    const uint32_t d0 = d;

    KORVANE_MD5_F(a, b, c, d, 0, 7, 0xd76aa478);
    KORVANE_MD5_F(d, a, b, c, 1, 12, 0xe8c7b756);
    KORVANE_MD5_F(c, d, a, b, 2, 17, 0x242070db);
    KORVANE_MD5_F(b, c, d, a, 3, 22, 0xc1bdceee);
    KORVANE_MD5_F(a, b, c, d, 4, 7, 0xf57c0faf);
    KORVANE_MD5_F(d, a, b, c, 5, 12, 0x4787c62a);
    KORVANE_MD5_F(c, d, a, b, 6, 17, 0xa8304613);
    KORVANE_MD5_F(b, c, d, a, 7, 22, 0xfd469501);
    KORVANE_MD5_F(a, b, c, d, 8, 7, 0x698098d8);
    KORVANE_MD5_F(d, a, b, c, 9, 12, 0x8b44f7af);
    KORVANE_MD5_F(c, d, a, b, 10, 17, 0xffff5bb1);
    KORVANE_MD5_F(b, c, d, a, 11, 22, 0x895cd7be);
    KORVANE_MD5_F(a, b, c, d, 12, 7, 0x6b901122);
    KORVANE_MD5_F(d, a, b, c, 13, 12, 0xfd987193);
    KORVANE_MD5_F(c, d, a, b, 14, 17, 0xa679438e);
    KORVANE_MD5_F(b, c, d, a, 15, 22, 0x49b40821);

    KORVANE_MD5_G(a, b, c, d, 1, 5, 0xf61e2562);
    KORVANE_MD5_G(d, a, b, c, 6, 9, 0xc040b340);
    KORVANE_MD5_G(c, d, a, b, 11, 14, 0x265e5a51);
    KORVANE_MD5_G(b, c, d, a, 0, 20, 0xe9b6c7aa);
    KORVANE_MD5_G(a, b, c, d, 5, 5, 0xd62f105d);
    KORVANE_MD5_G(d, a, b, c, 10, 9, 0x02441453);
    KORVANE_MD5_G(c, d, a, b, 15, 14, 0xd8a1e681);
    KORVANE_MD5_G(b, c, d, a, 4, 20, 0xe7d3fbc8);
    KORVANE_MD5_G(a, b, c, d, 9, 5, 0x21e1cde6);
    KORVANE_MD5_G(d, a, b, c, 14, 9, 0xc33707d6);
    KORVANE_MD5_G(c, d, a, b, 3, 14, 0xf4d50d87);
    KORVANE_MD5_G(b, c, d, a, 8, 20, 0x455a14ed);
    KORVANE_MD5_G(a, b, c, d, 13, 5, 0xa9e3e905);
    KORVANE_MD5_G(d, a, b, c, 2, 9, 0xfcefa3f8);
    KORVANE_MD5_G(c, d, a, b, 7, 14, 0x676f02d9);
    KORVANE_MD5_G(b, c, d, a, 12, 20, 0x8d2a4c8a);

    KORVANE_MD5_H(a, b, c, d, 5, 4, 0xfffa3942);
    KORVANE_MD5_H(d, a, b, c, 8, 11, 0x8771f681);
    KORVANE_MD5_H(c, d, a, b, 11, 16, 0x6d9d6122);
    KORVANE_MD5_H(b, c, d, a, 14, 23, 0xfde5380c);
    KORVANE_MD5_H(a, b, c, d, 1, 4, 0xa4beea44);
    KORVANE_MD5_H(d, a, b, c, 4, 11, 0x4bdecfa9);
    KORVANE_MD5_H(c, d, a, b, 7, 16, 0xf6bb4b60);
    KORVANE_MD5_H(b, c, d, a, 10, 23, 0xbebfbc70);
    KORVANE_MD5_H(a, b, c, d, 13, 4, 0x289b7ec6);
    KORVANE_MD5_H(d, a, b, c, 0, 11, 0xeaa127fa);
    KORVANE_MD5_H(c, d, a, b, 3, 16, 0xd4ef3085);
    KORVANE_MD5_H(b, c, d, a, 6, 23, 0x04881d05);
    KORVANE_MD5_H(a, b, c, d, 9, 4, 0xd9d4d039);
    KORVANE_MD5_H(d, a, b, c, 12, 11, 0xe6db99e5);
    KORVANE_MD5_H(c, d, a, b, 15, 16, 0x1fa27cf8);
    KORVANE_MD5_H(b, c, d, a, 2, 23, 0xc4ac5665);

    KORVANE_MD5_I(a, b, c, d, 0, 6, 0xf4292244);
    KORVANE_MD5_I(d, a, b, c, 7, 10, 0x432aff97);
    KORVANE_MD5_I(c, d, a, b, 14, 15, 0xab9423a7);
    KORVANE_MD5_I(b, c, d, a, 5, 21, 0xfc93a039);
    KORVANE_MD5_I(a, b, c, d, 12, 6, 0x655b59c3);
    KORVANE_MD5_I(d, a, b, c, 3, 10, 0x8f0ccc92);
    KORVANE_MD5_I(c, d, a, b, 10, 15, 0xffeff47d);
    KORVANE_MD5_I(b, c, d, a, 1, 21, 0x85845dd1);
    KORVANE_MD5_I(a, b, c, d, 8, 6, 0x6fa87e4f);
    KORVANE_MD5_I(d, a, b, c, 15, 10, 0xfe2ce6e0);
    KORVANE_MD5_I(c, d, a, b, 6, 15, 0xa3014314);
    KORVANE_MD5_I(b, c, d, a, 13, 21, 0x4e0811a1);
    KORVANE_MD5_I(a, b, c, d, 4, 6, 0xf7537e82);
    KORVANE_MD5_I(d, a, b, c, 11, 10, 0xbd3af235);
    KORVANE_MD5_I(c, d, a, b, 2, 15, 0x2ad7d2bb);
    KORVANE_MD5_I(b, c, d, a, 9, 21, 0xeb86d391);

    a += a0;
    b += b0;
    c += c0;
    d += d0;
  }

  state[0] = a;
  state[1] = b;
  state[2] = c;
  state[3] = d;
}

#undef KORVANE_MD5_F
#undef KORVANE_MD5_G
#undef KORVANE_MD5_H
#undef KORVANE_MD5_I

}  // namespace korvane::blocks

#endif
