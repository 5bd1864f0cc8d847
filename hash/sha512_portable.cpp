// SHA-512 compression over whole 128-byte blocks, in plain C++ (SHA-384
// shares it).
#include <bit>

#include "hash/blocks.h"
#include "hash/endian.h"
#include "hash/wipe.h"

namespace korvane::blocks {

// Each rotation sum as nested rotates, ROTR(p, x ^ ROTR(q, x ^ ROTR(r, x))):
// with the two-operand rotate of plain x86 (no BMI2), that is one copy of x
// instead of three, for the same number of rotates and xors.
#define SHA512_S0(x) std::rotr(std::rotr(std::rotr(x, 5) ^ (x), 6) ^ (x), 28)
#define SHA512_S1(x) std::rotr(std::rotr(std::rotr(x, 23) ^ (x), 4) ^ (x), 14)
#define SHA512_s0(x) (std::rotr(std::rotr(x, 7) ^ (x), 1) ^ ((x) >> 7))
#define SHA512_s1(x) (std::rotr(std::rotr(x, 42) ^ (x), 19) ^ ((x) >> 6))
#define SHA512_CH(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define SHA512_ROUND(a, b, c, d, e, f, g, h, t, k)                          \
  do {                                                                      \
    const uint64_t t1 = h + (k) + w[t] + SHA512_CH(e, f, g) + SHA512_S1(e); \
    d += t1;                                                                \
    const uint64_t ab = (a) ^ (b);                                          \
    h = t1 + ((((ab)&bc) ^ (b)) + SHA512_S0(a));                            \
    bc = ab;                                                                \
  } while (0)
#define SHA512_ROUNDX(a, b, c, d, e, f, g, h, t, k)                           \
  do {                                                                        \
    w[t] = SHA512_s1(w[(t)-2]) + w[(t)-7] + SHA512_s0(w[(t)-15]) + w[(t)-16]; \
    SHA512_ROUND(a, b, c, d, e, f, g, h, t, k);                               \
  } while (0)

void Sha512Portable(uint64_t state[8], const uint8_t* data, size_t nblocks) {
  uint64_t w[80];
  for (; nblocks != 0; --nblocks, data += 128) {
    for (int i = 0; i < 16; ++i) w[i] = LoadBe64(data + 8 * i);
    uint64_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint64_t e = state[4], f = state[5], g = state[6], h = state[7];
    // Maj(a, b, c) = ((a ^ b) & (b ^ c)) ^ b, with b ^ c carried over from
    // the round before.
    uint64_t bc = b ^ c;
    SHA512_ROUND(a, b, c, d, e, f, g, h, 0, 0x428a2f98d728ae22ull);
    SHA512_ROUND(h, a, b, c, d, e, f, g, 1, 0x7137449123ef65cdull);
    SHA512_ROUND(g, h, a, b, c, d, e, f, 2, 0xb5c0fbcfec4d3b2full);
    SHA512_ROUND(f, g, h, a, b, c, d, e, 3, 0xe9b5dba58189dbbcull);
    SHA512_ROUND(e, f, g, h, a, b, c, d, 4, 0x3956c25bf348b538ull);
    SHA512_ROUND(d, e, f, g, h, a, b, c, 5, 0x59f111f1b605d019ull);
    SHA512_ROUND(c, d, e, f, g, h, a, b, 6, 0x923f82a4af194f9bull);
    SHA512_ROUND(b, c, d, e, f, g, h, a, 7, 0xab1c5ed5da6d8118ull);
    SHA512_ROUND(a, b, c, d, e, f, g, h, 8, 0xd807aa98a3030242ull);
    SHA512_ROUND(h, a, b, c, d, e, f, g, 9, 0x12835b0145706fbeull);
    SHA512_ROUND(g, h, a, b, c, d, e, f, 10, 0x243185be4ee4b28cull);
    SHA512_ROUND(f, g, h, a, b, c, d, e, 11, 0x550c7dc3d5ffb4e2ull);
    SHA512_ROUND(e, f, g, h, a, b, c, d, 12, 0x72be5d74f27b896full);
    SHA512_ROUND(d, e, f, g, h, a, b, c, 13, 0x80deb1fe3b1696b1ull);
    SHA512_ROUND(c, d, e, f, g, h, a, b, 14, 0x9bdc06a725c71235ull);
    SHA512_ROUND(b, c, d, e, f, g, h, a, 15, 0xc19bf174cf692694ull);
    SHA512_ROUNDX(a, b, c, d, e, f, g, h, 16, 0xe49b69c19ef14ad2ull);
    SHA512_ROUNDX(h, a, b, c, d, e, f, g, 17, 0xefbe4786384f25e3ull);
    SHA512_ROUNDX(g, h, a, b, c, d, e, f, 18, 0x0fc19dc68b8cd5b5ull);
    SHA512_ROUNDX(f, g, h, a, b, c, d, e, 19, 0x240ca1cc77ac9c65ull);
    SHA512_ROUNDX(e, f, g, h, a, b, c, d, 20, 0x2de92c6f592b0275ull);
    SHA512_ROUNDX(d, e, f, g, h, a, b, c, 21, 0x4a7484aa6ea6e483ull);
    SHA512_ROUNDX(c, d, e, f, g, h, a, b, 22, 0x5cb0a9dcbd41fbd4ull);
    SHA512_ROUNDX(b, c, d, e, f, g, h, a, 23, 0x76f988da831153b5ull);
    SHA512_ROUNDX(a, b, c, d, e, f, g, h, 24, 0x983e5152ee66dfabull);
    SHA512_ROUNDX(h, a, b, c, d, e, f, g, 25, 0xa831c66d2db43210ull);
    SHA512_ROUNDX(g, h, a, b, c, d, e, f, 26, 0xb00327c898fb213full);
    SHA512_ROUNDX(f, g, h, a, b, c, d, e, 27, 0xbf597fc7beef0ee4ull);
    SHA512_ROUNDX(e, f, g, h, a, b, c, d, 28, 0xc6e00bf33da88fc2ull);
    SHA512_ROUNDX(d, e, f, g, h, a, b, c, 29, 0xd5a79147930aa725ull);
    SHA512_ROUNDX(c, d, e, f, g, h, a, b, 30, 0x06ca6351e003826full);
    SHA512_ROUNDX(b, c, d, e, f, g, h, a, 31, 0x142929670a0e6e70ull);
    SHA512_ROUNDX(a, b, c, d, e, f, g, h, 32, 0x27b70a8546d22ffcull);
    SHA512_ROUNDX(h, a, b, c, d, e, f, g, 33, 0x2e1b21385c26c926ull);
    SHA512_ROUNDX(g, h, a, b, c, d, e, f, 34, 0x4d2c6dfc5ac42aedull);
    SHA512_ROUNDX(f, g, h, a, b, c, d, e, 35, 0x53380d139d95b3dfull);
    SHA512_ROUNDX(e, f, g, h, a, b, c, d, 36, 0x650a73548baf63deull);
    SHA512_ROUNDX(d, e, f, g, h, a, b, c, 37, 0x766a0abb3c77b2a8ull);
    SHA512_ROUNDX(c, d, e, f, g, h, a, b, 38, 0x81c2c92e47edaee6ull);
    SHA512_ROUNDX(b, c, d, e, f, g, h, a, 39, 0x92722c851482353bull);
    SHA512_ROUNDX(a, b, c, d, e, f, g, h, 40, 0xa2bfe8a14cf10364ull);
    SHA512_ROUNDX(h, a, b, c, d, e, f, g, 41, 0xa81a664bbc423001ull);
    SHA512_ROUNDX(g, h, a, b, c, d, e, f, 42, 0xc24b8b70d0f89791ull);
    SHA512_ROUNDX(f, g, h, a, b, c, d, e, 43, 0xc76c51a30654be30ull);
    SHA512_ROUNDX(e, f, g, h, a, b, c, d, 44, 0xd192e819d6ef5218ull);
    SHA512_ROUNDX(d, e, f, g, h, a, b, c, 45, 0xd69906245565a910ull);
    SHA512_ROUNDX(c, d, e, f, g, h, a, b, 46, 0xf40e35855771202aull);
    SHA512_ROUNDX(b, c, d, e, f, g, h, a, 47, 0x106aa07032bbd1b8ull);
    SHA512_ROUNDX(a, b, c, d, e, f, g, h, 48, 0x19a4c116b8d2d0c8ull);
    SHA512_ROUNDX(h, a, b, c, d, e, f, g, 49, 0x1e376c085141ab53ull);
    SHA512_ROUNDX(g, h, a, b, c, d, e, f, 50, 0x2748774cdf8eeb99ull);
    SHA512_ROUNDX(f, g, h, a, b, c, d, e, 51, 0x34b0bcb5e19b48a8ull);
    SHA512_ROUNDX(e, f, g, h, a, b, c, d, 52, 0x391c0cb3c5c95a63ull);
    SHA512_ROUNDX(d, e, f, g, h, a, b, c, 53, 0x4ed8aa4ae3418acbull);
    SHA512_ROUNDX(c, d, e, f, g, h, a, b, 54, 0x5b9cca4f7763e373ull);
    SHA512_ROUNDX(b, c, d, e, f, g, h, a, 55, 0x682e6ff3d6b2b8a3ull);
    SHA512_ROUNDX(a, b, c, d, e, f, g, h, 56, 0x748f82ee5defb2fcull);
    SHA512_ROUNDX(h, a, b, c, d, e, f, g, 57, 0x78a5636f43172f60ull);
    SHA512_ROUNDX(g, h, a, b, c, d, e, f, 58, 0x84c87814a1f0ab72ull);
    SHA512_ROUNDX(f, g, h, a, b, c, d, e, 59, 0x8cc702081a6439ecull);
    SHA512_ROUNDX(e, f, g, h, a, b, c, d, 60, 0x90befffa23631e28ull);
    SHA512_ROUNDX(d, e, f, g, h, a, b, c, 61, 0xa4506cebde82bde9ull);
    SHA512_ROUNDX(c, d, e, f, g, h, a, b, 62, 0xbef9a3f7b2c67915ull);
    SHA512_ROUNDX(b, c, d, e, f, g, h, a, 63, 0xc67178f2e372532bull);
    SHA512_ROUNDX(a, b, c, d, e, f, g, h, 64, 0xca273eceea26619cull);
    SHA512_ROUNDX(h, a, b, c, d, e, f, g, 65, 0xd186b8c721c0c207ull);
    SHA512_ROUNDX(g, h, a, b, c, d, e, f, 66, 0xeada7dd6cde0eb1eull);
    SHA512_ROUNDX(f, g, h, a, b, c, d, e, 67, 0xf57d4f7fee6ed178ull);
    SHA512_ROUNDX(e, f, g, h, a, b, c, d, 68, 0x06f067aa72176fbaull);
    SHA512_ROUNDX(d, e, f, g, h, a, b, c, 69, 0x0a637dc5a2c898a6ull);
    SHA512_ROUNDX(c, d, e, f, g, h, a, b, 70, 0x113f9804bef90daeull);
    SHA512_ROUNDX(b, c, d, e, f, g, h, a, 71, 0x1b710b35131c471bull);
    SHA512_ROUNDX(a, b, c, d, e, f, g, h, 72, 0x28db77f523047d84ull);
    SHA512_ROUNDX(h, a, b, c, d, e, f, g, 73, 0x32caab7b40c72493ull);
    SHA512_ROUNDX(g, h, a, b, c, d, e, f, 74, 0x3c9ebe0a15c9bebcull);
    SHA512_ROUNDX(f, g, h, a, b, c, d, e, 75, 0x431d67c49c100d4cull);
    SHA512_ROUNDX(e, f, g, h, a, b, c, d, 76, 0x4cc5d4becb3e42b6ull);
    SHA512_ROUNDX(d, e, f, g, h, a, b, c, 77, 0x597f299cfc657e2aull);
    SHA512_ROUNDX(c, d, e, f, g, h, a, b, 78, 0x5fcb6fab3ad6faecull);
    SHA512_ROUNDX(b, c, d, e, f, g, h, a, 79, 0x6c44198c4a475817ull);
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

#undef SHA512_S0
#undef SHA512_S1
#undef SHA512_s0
#undef SHA512_s1
#undef SHA512_CH
#undef SHA512_ROUND
#undef SHA512_ROUNDX

}  // namespace korvane::blocks
