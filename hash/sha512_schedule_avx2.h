// The SHA-512 message schedule (also SHA-384's) of two blocks at a time in
// AVX2 registers, one block per 128-bit lane, with the round constants added.
// Shared by the AVX2 kernels. Include only where AVX2 is compiled in.
#pragma once

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "hash/simd_entry.h"

namespace korvane::blocks::sha512 {

inline constexpr uint64_t kRound[80] = {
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
alignas(32) inline constexpr std::array<uint64_t, 160> kPaired = PairedRoundConstants();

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

// The schedule lands in wk: pair k (words 2k and 2k+1) of the first block at
// wk[4k], wk[4k+1], of the second at wk[4k+2], wk[4k+3], each word with its
// round constant added. x[] keeps the last sixteen words as eight pairs.
struct Schedule {
  __m256i x[8];

  // Pairs 0 .. 7: the message words themselves.
  KORVANE_AVX2 [[gnu::always_inline]] inline void Start(const uint8_t* first, const uint8_t* second,
                                                        uint64_t* wk) {
    for (int k = 0; k < 8; ++k) {
      x[k] = LoadPair(first + 16 * k, second + 16 * k);
      StoreWithConstants(wk, x[k], k);
    }
  }

  // Pair k (8 <= k < 40); x[k mod 8] holds words 2k-16 and 2k-15 until it is
  // replaced.
  KORVANE_AVX2 [[gnu::always_inline]] inline void Next(uint64_t* wk, int k) {
    const int s = k & 7;
    const __m256i w15 = _mm256_alignr_epi8(x[(s + 1) & 7], x[s], 8);
    const __m256i w7 = _mm256_alignr_epi8(x[(s + 5) & 7], x[(s + 4) & 7], 8);
    x[s] = _mm256_add_epi64(_mm256_add_epi64(x[s], SmallSigma0(w15)),
                            _mm256_add_epi64(w7, SmallSigma1(x[(s + 7) & 7])));
    StoreWithConstants(wk, x[s], k);
  }
};

}  // namespace korvane::blocks::sha512
