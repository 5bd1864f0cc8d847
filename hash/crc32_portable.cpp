#include <array>

#include "hash/crc32.h"

namespace korvane {

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;

// Table k gives the register's change for a byte followed by k zero bytes.
constexpr std::array<std::array<uint32_t, 256>, 8> MakeTables() {
  std::array<std::array<uint32_t, 256>, 8> t{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t r = b;
    for (int i = 0; i < 8; ++i) r = (r >> 1) ^ ((r & 1) ? kPolynomial : 0);
    t[0][b] = r;
  }
  for (size_t k = 1; k < 8; ++k) {
    for (uint32_t b = 0; b < 256; ++b) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
  }
  return t;
}

constexpr auto kTables = MakeTables();

}  // namespace

uint32_t Crc32Portable(uint32_t Register, const uint8_t* Data, size_t Size) {
  uint32_t r = Register;
  for (; Size >= 8; Size -= 8, Data += 8) {
    const uint32_t lo = r ^ (uint32_t{Data[0]} | uint32_t{Data[1]} << 8 | uint32_t{Data[2]} << 16 |
                             uint32_t{Data[3]} << 24);
    r = kTables[7][lo & 0xFF] ^ kTables[6][(lo >> 8) & 0xFF] ^ kTables[5][(lo >> 16) & 0xFF] ^
        kTables[4][lo >> 24] ^ kTables[3][Data[4]] ^ kTables[2][Data[5]] ^ kTables[1][Data[6]] ^
        kTables[0][Data[7]];
  }
  for (; Size > 0; --Size, ++Data) r = (r >> 8) ^ kTables[0][(r ^ *Data) & 0xFF];
  return r;
}

}  // namespace korvane
