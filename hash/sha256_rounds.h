// The SHA-256 round constants and the scalar round shared by the kernels that
// schedule the message in vector registers and run the rounds in scalar ones.
// Each kernel includes this inside its own target attribute's reach, so the
// rotates compile to what its processor has (rorx with BMI2).
#pragma once

#include <cstdint>

namespace korvane::blocks::sha256 {

inline constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// A rotate that is always inlined: in the large kernels the compiler would
// otherwise call std::rotr, one call per rotate.
[[gnu::always_inline]] inline uint32_t Rotr(uint32_t x, int n) { return x >> n | x << (32 - n); }

}  // namespace korvane::blocks::sha256

// Keeps the compiler from re-associating a sum across this point.
#define KORVANE_SHA256_PIN(x) __asm__("" : "+r"(x))

// One round; the caller rotates the names instead of moving values. The sum is
// ordered for the shortest chain from e (h + w + k early, then Ch, then
// Sigma1), Maj(a, b, c) + Sigma0(a) is summed apart and added last, and
// Maj(a, b, c) is ((a ^ b) & (b ^ c)) ^ b with b ^ c carried over from the
// round before in `bc`.
#define KORVANE_SHA256_ROUND(a, b, c, d, e, f, g, h, wk)                                         \
  do {                                                                                           \
    h += (wk);                                                                                   \
    KORVANE_SHA256_PIN(h);                                                                       \
    h += (g) ^ ((e) & ((f) ^ (g)));                                                              \
    KORVANE_SHA256_PIN(h);                                                                       \
    h += ::korvane::blocks::sha256::Rotr(e, 6) ^ ::korvane::blocks::sha256::Rotr(e, 11) ^        \
         ::korvane::blocks::sha256::Rotr(e, 25);                                                 \
    d += h;                                                                                      \
    const uint32_t ab = (a) ^ (b);                                                               \
    uint32_t majSigma = (ab & bc) ^ (b);                                                         \
    bc = ab;                                                                                     \
    majSigma += ::korvane::blocks::sha256::Rotr(a, 2) ^ ::korvane::blocks::sha256::Rotr(a, 13) ^ \
                ::korvane::blocks::sha256::Rotr(a, 22);                                          \
    KORVANE_SHA256_PIN(majSigma);                                                                \
    h += majSigma;                                                                               \
  } while (0)

// Eight rounds reading w + k at w[0..3] and w[s..s+3].
#define KORVANE_SHA256_EIGHT(w, s)                              \
  do {                                                          \
    KORVANE_SHA256_ROUND(a, b, c, d, e, f, g, h, (w)[0]);       \
    KORVANE_SHA256_ROUND(h, a, b, c, d, e, f, g, (w)[1]);       \
    KORVANE_SHA256_ROUND(g, h, a, b, c, d, e, f, (w)[2]);       \
    KORVANE_SHA256_ROUND(f, g, h, a, b, c, d, e, (w)[3]);       \
    KORVANE_SHA256_ROUND(e, f, g, h, a, b, c, d, (w)[(s) + 0]); \
    KORVANE_SHA256_ROUND(d, e, f, g, h, a, b, c, (w)[(s) + 1]); \
    KORVANE_SHA256_ROUND(c, d, e, f, g, h, a, b, (w)[(s) + 2]); \
    KORVANE_SHA256_ROUND(b, c, d, e, f, g, h, a, (w)[(s) + 3]); \
  } while (0)

#define KORVANE_SHA256_LOAD_STATE()                                \
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3]; \
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7]; \
  uint32_t bc = b ^ c

#define KORVANE_SHA256_FEED_FORWARD()                           \
  do {                                                          \
    state[0] += a, state[1] += b, state[2] += c, state[3] += d; \
    state[4] += e, state[5] += f, state[6] += g, state[7] += h; \
  } while (0)
