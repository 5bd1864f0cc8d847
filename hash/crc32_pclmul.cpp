// CRC-32 folded with carry-less multiplications: four 128-bit lanes of the
// message, each moved 512 bits ahead at a time by multiplying its halves
// with x^(512+32) and x^(512-32) modulo the polynomial, then folded into one
// lane, whose 16 bytes hold a value congruent to everything before them; the
// table path finishes from there.
#include <array>

#include "hash/cpu.h"
#include "hash/crc32.h"
#include "hash/simd_entry.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KORVANE_NO_PCLMUL)
#include <immintrin.h>
#define KORVANE_HAS_PCLMUL 1
#endif

namespace korvane {

namespace {

// x^n modulo x^32 + 0x04C11DB7, as a 32-bit remainder in normal bit order.
constexpr uint32_t XPowerModP(unsigned n) {
  uint64_t r = 1;
  for (unsigned i = 0; i < n; ++i) {
    r <<= 1;
    if (r & (uint64_t{1} << 32)) r ^= 0x104C11DB7u;
  }
  return static_cast<uint32_t>(r);
}

constexpr uint32_t Reflect32(uint32_t v) {
  uint32_t r = 0;
  for (int i = 0; i < 32; ++i) r |= ((v >> i) & 1u) << (31 - i);
  return r;
}

// A folding constant in the reflected domain: the remainder's bits reversed
// and moved up one place, for the product of two reflected operands is one
// place short.
constexpr uint64_t FoldConstant(unsigned n) { return uint64_t{Reflect32(XPowerModP(n))} << 1; }

}  // namespace

#ifdef KORVANE_HAS_PCLMUL

namespace {

constexpr uint64_t kFold512Low = FoldConstant(4 * 128 + 32);
constexpr uint64_t kFold512High = FoldConstant(4 * 128 - 32);
constexpr uint64_t kFold128Low = FoldConstant(128 + 32);
constexpr uint64_t kFold128High = FoldConstant(128 - 32);

#define KORVANE_PCLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

KORVANE_PCLMUL_TARGET inline __m128i Fold(__m128i lane, __m128i constants) {
  return _mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00),
                       _mm_clmulepi64_si128(lane, constants, 0x11));
}

KORVANE_PCLMUL_TARGET inline __m128i Load(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

}  // namespace

KORVANE_REALIGN_STACK KORVANE_PCLMUL_TARGET uint32_t Crc32Pclmul(uint32_t Register,
                                                                 const uint8_t* Data, size_t Size) {
  if (Size < 64) return Crc32Portable(Register, Data, Size);
  const __m128i by512 =
      _mm_set_epi64x(static_cast<long long>(kFold512High), static_cast<long long>(kFold512Low));
  const __m128i by128 =
      _mm_set_epi64x(static_cast<long long>(kFold128High), static_cast<long long>(kFold128Low));
  __m128i x0 = _mm_xor_si128(Load(Data), _mm_cvtsi32_si128(static_cast<int>(Register)));
  __m128i x1 = Load(Data + 16);
  __m128i x2 = Load(Data + 32);
  __m128i x3 = Load(Data + 48);
  Data += 64;
  Size -= 64;
  for (; Size >= 64; Data += 64, Size -= 64) {
    x0 = _mm_xor_si128(Fold(x0, by512), Load(Data));
    x1 = _mm_xor_si128(Fold(x1, by512), Load(Data + 16));
    x2 = _mm_xor_si128(Fold(x2, by512), Load(Data + 32));
    x3 = _mm_xor_si128(Fold(x3, by512), Load(Data + 48));
  }
  __m128i x = _mm_xor_si128(Fold(x0, by128), x1);
  x = _mm_xor_si128(Fold(x, by128), x2);
  x = _mm_xor_si128(Fold(x, by128), x3);
  for (; Size >= 16; Data += 16, Size -= 16) x = _mm_xor_si128(Fold(x, by128), Load(Data));
  alignas(16) uint8_t folded[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(folded), x);
  const uint32_t r = Crc32Portable(0, folded, sizeof folded);
  return Crc32Portable(r, Data, Size);
}

#else

uint32_t Crc32Pclmul(uint32_t Register, const uint8_t* Data, size_t Size) {
  return Crc32Portable(Register, Data, Size);
}

#endif

namespace {

std::array<Crc32Fn, 1> gActive = {nullptr};
Crc32Path gForced = Crc32Path::Auto;

}  // namespace

bool Crc32PclmulAvailable() {
#ifdef KORVANE_HAS_PCLMUL
  return Cpu().Pclmul && Cpu().Sse41;
#else
  return false;
#endif
}

bool ForceCrc32Path(Crc32Path Path) {
  if (Path == Crc32Path::Pclmul && !Crc32PclmulAvailable()) return false;
  gForced = Path;
  gActive[0] = nullptr;
  return true;
}

Crc32Fn ActiveCrc32() {
  if (gActive[0] == nullptr) {
    const bool fold =
        gForced == Crc32Path::Pclmul || (gForced == Crc32Path::Auto && Crc32PclmulAvailable());
    gActive[0] = fold ? &Crc32Pclmul : &Crc32Portable;
  }
  return gActive[0];
}

}  // namespace korvane
