// SHA-256 compression over whole 64-byte blocks, in plain C++.
#include <bit>

#include "hash/blocks.h"
#include "hash/endian.h"
#include "hash/wipe.h"

namespace korvane::blocks {

// Each rotation sum as nested rotates, ROTR(p, x ^ ROTR(q, x ^ ROTR(r, x))):
// with the two-operand rotate of plain x86 (no BMI2), that is one copy of x
// instead of three, for the same number of rotates and xors.
#define SHA256_S0(x) std::rotr(std::rotr(std::rotr(x, 9) ^ (x), 11) ^ (x), 2)
#define SHA256_S1(x) std::rotr(std::rotr(std::rotr(x, 14) ^ (x), 5) ^ (x), 6)
#define SHA256_s0(x) (std::rotr(std::rotr(x, 11) ^ (x), 7) ^ ((x) >> 3))
#define SHA256_s1(x) (std::rotr(std::rotr(x, 2) ^ (x), 17) ^ ((x) >> 10))
#define SHA256_CH(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define SHA256_ROUND(a, b, c, d, e, f, g, h, t, k)                          \
  do {                                                                      \
    const uint32_t t1 = h + (k) + w[t] + SHA256_CH(e, f, g) + SHA256_S1(e); \
    d += t1;                                                                \
    const uint32_t ab = (a) ^ (b);                                          \
    h = t1 + ((((ab)&bc) ^ (b)) + SHA256_S0(a));                            \
    bc = ab;                                                                \
  } while (0)
#define SHA256_ROUNDX(a, b, c, d, e, f, g, h, t, k)                           \
  do {                                                                        \
    w[t] = SHA256_s1(w[(t)-2]) + w[(t)-7] + SHA256_s0(w[(t)-15]) + w[(t)-16]; \
    SHA256_ROUND(a, b, c, d, e, f, g, h, t, k);                               \
  } while (0)

void Sha256Portable(uint32_t state[8], const uint8_t* data, size_t nblocks) {
  uint32_t w[64];
  for (; nblocks != 0; --nblocks, data += 64) {
    for (int i = 0; i < 16; ++i) w[i] = LoadBe32(data + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    // Maj(a, b, c) = ((a ^ b) & (b ^ c)) ^ b, with b ^ c carried over from
    // the round before.
    uint32_t bc = b ^ c;
    SHA256_ROUND(a, b, c, d, e, f, g, h, 0, 0x428a2f98u);
    SHA256_ROUND(h, a, b, c, d, e, f, g, 1, 0x71374491u);
    SHA256_ROUND(g, h, a, b, c, d, e, f, 2, 0xb5c0fbcfu);
    SHA256_ROUND(f, g, h, a, b, c, d, e, 3, 0xe9b5dba5u);
    SHA256_ROUND(e, f, g, h, a, b, c, d, 4, 0x3956c25bu);
    SHA256_ROUND(d, e, f, g, h, a, b, c, 5, 0x59f111f1u);
    SHA256_ROUND(c, d, e, f, g, h, a, b, 6, 0x923f82a4u);
    SHA256_ROUND(b, c, d, e, f, g, h, a, 7, 0xab1c5ed5u);
    SHA256_ROUND(a, b, c, d, e, f, g, h, 8, 0xd807aa98u);
    SHA256_ROUND(h, a, b, c, d, e, f, g, 9, 0x12835b01u);
    SHA256_ROUND(g, h, a, b, c, d, e, f, 10, 0x243185beu);
    SHA256_ROUND(f, g, h, a, b, c, d, e, 11, 0x550c7dc3u);
    SHA256_ROUND(e, f, g, h, a, b, c, d, 12, 0x72be5d74u);
    SHA256_ROUND(d, e, f, g, h, a, b, c, 13, 0x80deb1feu);
    SHA256_ROUND(c, d, e, f, g, h, a, b, 14, 0x9bdc06a7u);
    SHA256_ROUND(b, c, d, e, f, g, h, a, 15, 0xc19bf174u);
    SHA256_ROUNDX(a, b, c, d, e, f, g, h, 16, 0xe49b69c1u);
    SHA256_ROUNDX(h, a, b, c, d, e, f, g, 17, 0xefbe4786u);
    SHA256_ROUNDX(g, h, a, b, c, d, e, f, 18, 0x0fc19dc6u);
    SHA256_ROUNDX(f, g, h, a, b, c, d, e, 19, 0x240ca1ccu);
    SHA256_ROUNDX(e, f, g, h, a, b, c, d, 20, 0x2de92c6fu);
    SHA256_ROUNDX(d, e, f, g, h, a, b, c, 21, 0x4a7484aau);
    SHA256_ROUNDX(c, d, e, f, g, h, a, b, 22, 0x5cb0a9dcu);
    SHA256_ROUNDX(b, c, d, e, f, g, h, a, 23, 0x76f988dau);
    SHA256_ROUNDX(a, b, c, d, e, f, g, h, 24, 0x983e5152u);
    SHA256_ROUNDX(h, a, b, c, d, e, f, g, 25, 0xa831c66du);
    SHA256_ROUNDX(g, h, a, b, c, d, e, f, 26, 0xb00327c8u);
    SHA256_ROUNDX(f, g, h, a, b, c, d, e, 27, 0xbf597fc7u);
    SHA256_ROUNDX(e, f, g, h, a, b, c, d, 28, 0xc6e00bf3u);
    SHA256_ROUNDX(d, e, f, g, h, a, b, c, 29, 0xd5a79147u);
    SHA256_ROUNDX(c, d, e, f, g, h, a, b, 30, 0x06ca6351u);
    SHA256_ROUNDX(b, c, d, e, f, g, h, a, 31, 0x14292967u);
    SHA256_ROUNDX(a, b, c, d, e, f, g, h, 32, 0x27b70a85u);
    SHA256_ROUNDX(h, a, b, c, d, e, f, g, 33, 0x2e1b2138u);
    SHA256_ROUNDX(g, h, a, b, c, d, e, f, 34, 0x4d2c6dfcu);
    SHA256_ROUNDX(f, g, h, a, b, c, d, e, 35, 0x53380d13u);
    SHA256_ROUNDX(e, f, g, h, a, b, c, d, 36, 0x650a7354u);
    SHA256_ROUNDX(d, e, f, g, h, a, b, c, 37, 0x766a0abbu);
    SHA256_ROUNDX(c, d, e, f, g, h, a, b, 38, 0x81c2c92eu);
    SHA256_ROUNDX(b, c, d, e, f, g, h, a, 39, 0x92722c85u);
    SHA256_ROUNDX(a, b, c, d, e, f, g, h, 40, 0xa2bfe8a1u);
    SHA256_ROUNDX(h, a, b, c, d, e, f, g, 41, 0xa81a664bu);
    SHA256_ROUNDX(g, h, a, b, c, d, e, f, 42, 0xc24b8b70u);
    SHA256_ROUNDX(f, g, h, a, b, c, d, e, 43, 0xc76c51a3u);
    SHA256_ROUNDX(e, f, g, h, a, b, c, d, 44, 0xd192e819u);
    SHA256_ROUNDX(d, e, f, g, h, a, b, c, 45, 0xd6990624u);
    SHA256_ROUNDX(c, d, e, f, g, h, a, b, 46, 0xf40e3585u);
    SHA256_ROUNDX(b, c, d, e, f, g, h, a, 47, 0x106aa070u);
    SHA256_ROUNDX(a, b, c, d, e, f, g, h, 48, 0x19a4c116u);
    SHA256_ROUNDX(h, a, b, c, d, e, f, g, 49, 0x1e376c08u);
    SHA256_ROUNDX(g, h, a, b, c, d, e, f, 50, 0x2748774cu);
    SHA256_ROUNDX(f, g, h, a, b, c, d, e, 51, 0x34b0bcb5u);
    SHA256_ROUNDX(e, f, g, h, a, b, c, d, 52, 0x391c0cb3u);
    SHA256_ROUNDX(d, e, f, g, h, a, b, c, 53, 0x4ed8aa4au);
    SHA256_ROUNDX(c, d, e, f, g, h, a, b, 54, 0x5b9cca4fu);
    SHA256_ROUNDX(b, c, d, e, f, g, h, a, 55, 0x682e6ff3u);
    SHA256_ROUNDX(a, b, c, d, e, f, g, h, 56, 0x748f82eeu);
    SHA256_ROUNDX(h, a, b, c, d, e, f, g, 57, 0x78a5636fu);
    SHA256_ROUNDX(g, h, a, b, c, d, e, f, 58, 0x84c87814u);
    SHA256_ROUNDX(f, g, h, a, b, c, d, e, 59, 0x8cc70208u);
    SHA256_ROUNDX(e, f, g, h, a, b, c, d, 60, 0x90befffau);
    SHA256_ROUNDX(d, e, f, g, h, a, b, c, 61, 0xa4506cebu);
    SHA256_ROUNDX(c, d, e, f, g, h, a, b, 62, 0xbef9a3f7u);
    SHA256_ROUNDX(b, c, d, e, f, g, h, a, 63, 0xc67178f2u);
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
  }
  SecureWipe(w, sizeof w);
}

#undef SHA256_S0
#undef SHA256_S1
#undef SHA256_s0
#undef SHA256_s1
#undef SHA256_CH
#undef SHA256_ROUND
#undef SHA256_ROUNDX

}  // namespace korvane::blocks
