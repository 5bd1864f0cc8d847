// Shared by the algorithm classes: the message bit count and the feeding of
// bytes through the block buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvane {

// A 64-bit count in two 32-bit words. The low word gains (Size * 8) mod 2^32
// and the carry is taken against that truncated value.
inline void AddBitCount(uint32_t& Hi, uint32_t& Lo, uint32_t Size) {
  const uint32_t bits = Size << 3;
  Hi += Size >> 29;
  Lo += bits;
  if (Lo < bits) ++Hi;
}

// One 128-bit count kept in two signed 64-bit words.
inline void AddBitCount(int64_t& Hi, int64_t& Lo, uint32_t Size) {
  const uint64_t bits = uint64_t(Size) << 3;
  const uint64_t lo = static_cast<uint64_t>(Lo) + bits;
  if (lo < bits) Hi = static_cast<int64_t>(static_cast<uint64_t>(Hi) + 1);
  Lo = static_cast<int64_t>(lo);
}

// Adds Size bytes to the message: completes a partly filled block first,
// hands every further whole block straight from Data to Compress(data,
// nblocks), and keeps the tail in Buffer. Bytes of Buffer from Index on stay
// zero.
template <size_t Block, class CompressFn>
void Absorb(uint8_t (&Buffer)[Block], uint32_t& Index, const void* Data, uint32_t Size,
            CompressFn Compress) {
  if (Size == 0) return;
  const auto* p = static_cast<const uint8_t*>(Data);
  size_t n = Size;
  if (Index != 0) {
    const size_t room = Block - Index;
    if (n < room) {
      std::memcpy(Buffer + Index, p, n);
      Index += static_cast<uint32_t>(n);
      return;
    }
    std::memcpy(Buffer + Index, p, room);
    Compress(Buffer, 1);
    std::memset(Buffer, 0, Block);
    Index = 0;
    p += room;
    n -= room;
  }
  const size_t whole = n / Block;
  if (whole != 0) Compress(p, whole);
  p += whole * Block;
  n -= whole * Block;
  if (n != 0) std::memcpy(Buffer, p, n);
  Index = static_cast<uint32_t>(n);
}

}  // namespace korvane
