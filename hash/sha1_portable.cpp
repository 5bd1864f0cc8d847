// SHA-1 compression over whole 64-byte blocks, in plain C++.
#include <bit>

#include "hash/blocks.h"
#include "hash/endian.h"
#include "hash/wipe.h"

namespace korvane::blocks {

#define SHA1_CH(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define SHA1_PARITY(x, y, z) ((x) ^ (y) ^ (z))
#define SHA1_MAJ(x, y, z) (((x) & (y)) | ((z) & ((x) | (y))))
#define SHA1_ROUND(f, a, b, c, d, e, t, k)          \
  do {                                              \
    e += std::rotl(a, 5) + f(b, c, d) + w[t] + (k); \
    b = std::rotl(b, 30);                           \
  } while (0)
#define SHA1_ROUNDX(f, a, b, c, d, e, t, k)                           \
  do {                                                                \
    w[t] = std::rotl(w[(t)-3] ^ w[(t)-8] ^ w[(t)-14] ^ w[(t)-16], 1); \
    SHA1_ROUND(f, a, b, c, d, e, t, k);                               \
  } while (0)

void Sha1Portable(uint32_t state[5], const uint8_t* data, size_t nblocks) {
  uint32_t w[80];
  for (; nblocks != 0; --nblocks, data += 64) {
    for (int i = 0; i < 16; ++i) w[i] = LoadBe32(data + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    SHA1_ROUND(SHA1_CH, a, b, c, d, e, 0, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, e, a, b, c, d, 1, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, d, e, a, b, c, 2, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, c, d, e, a, b, 3, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, b, c, d, e, a, 4, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, a, b, c, d, e, 5, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, e, a, b, c, d, 6, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, d, e, a, b, c, 7, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, c, d, e, a, b, 8, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, b, c, d, e, a, 9, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, a, b, c, d, e, 10, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, e, a, b, c, d, 11, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, d, e, a, b, c, 12, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, c, d, e, a, b, 13, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, b, c, d, e, a, 14, 0x5a827999u);
    SHA1_ROUND(SHA1_CH, a, b, c, d, e, 15, 0x5a827999u);
    SHA1_ROUNDX(SHA1_CH, e, a, b, c, d, 16, 0x5a827999u);
    SHA1_ROUNDX(SHA1_CH, d, e, a, b, c, 17, 0x5a827999u);
    SHA1_ROUNDX(SHA1_CH, c, d, e, a, b, 18, 0x5a827999u);
    SHA1_ROUNDX(SHA1_CH, b, c, d, e, a, 19, 0x5a827999u);
    SHA1_ROUNDX(SHA1_PARITY, a, b, c, d, e, 20, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, e, a, b, c, d, 21, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, d, e, a, b, c, 22, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, c, d, e, a, b, 23, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, b, c, d, e, a, 24, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, a, b, c, d, e, 25, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, e, a, b, c, d, 26, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, d, e, a, b, c, 27, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, c, d, e, a, b, 28, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, b, c, d, e, a, 29, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, a, b, c, d, e, 30, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, e, a, b, c, d, 31, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, d, e, a, b, c, 32, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, c, d, e, a, b, 33, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, b, c, d, e, a, 34, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, a, b, c, d, e, 35, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, e, a, b, c, d, 36, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, d, e, a, b, c, 37, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, c, d, e, a, b, 38, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_PARITY, b, c, d, e, a, 39, 0x6ed9eba1u);
    SHA1_ROUNDX(SHA1_MAJ, a, b, c, d, e, 40, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, e, a, b, c, d, 41, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, d, e, a, b, c, 42, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, c, d, e, a, b, 43, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, b, c, d, e, a, 44, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, a, b, c, d, e, 45, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, e, a, b, c, d, 46, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, d, e, a, b, c, 47, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, c, d, e, a, b, 48, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, b, c, d, e, a, 49, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, a, b, c, d, e, 50, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, e, a, b, c, d, 51, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, d, e, a, b, c, 52, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, c, d, e, a, b, 53, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, b, c, d, e, a, 54, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, a, b, c, d, e, 55, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, e, a, b, c, d, 56, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, d, e, a, b, c, 57, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, c, d, e, a, b, 58, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_MAJ, b, c, d, e, a, 59, 0x8f1bbcdcu);
    SHA1_ROUNDX(SHA1_PARITY, a, b, c, d, e, 60, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, e, a, b, c, d, 61, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, d, e, a, b, c, 62, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, c, d, e, a, b, 63, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, b, c, d, e, a, 64, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, a, b, c, d, e, 65, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, e, a, b, c, d, 66, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, d, e, a, b, c, 67, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, c, d, e, a, b, 68, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, b, c, d, e, a, 69, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, a, b, c, d, e, 70, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, e, a, b, c, d, 71, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, d, e, a, b, c, 72, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, c, d, e, a, b, 73, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, b, c, d, e, a, 74, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, a, b, c, d, e, 75, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, e, a, b, c, d, 76, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, d, e, a, b, c, 77, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, c, d, e, a, b, 78, 0xca62c1d6u);
    SHA1_ROUNDX(SHA1_PARITY, b, c, d, e, a, 79, 0xca62c1d6u);
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
  }
  SecureWipe(w, sizeof w);
}

#undef SHA1_CH
#undef SHA1_PARITY
#undef SHA1_MAJ
#undef SHA1_ROUND
#undef SHA1_ROUNDX

}  // namespace korvane::blocks
