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

// Whole blocks of a message, read straight from the caller's bytes.
struct WholeBlocks {
  const uint8_t* Data;
  size_t Count;
};

// Adds Size bytes to the message except its whole blocks: completes a partly
// filled block first (compressing it with CompressBuffer(Buffer, 1)), keeps
// the tail in Buffer, and returns the whole blocks in between, which the
// caller compresses next. Bytes of Buffer from Index on stay zero.
template <size_t Block, class CompressFn>
WholeBlocks AbsorbEnds(uint8_t (&Buffer)[Block], uint32_t& Index, const void* Data, uint32_t Size,
                       CompressFn CompressBuffer) {
  const auto* p = static_cast<const uint8_t*>(Data);
  size_t n = Size;
  if (n == 0) return {p, 0};
  if (Index != 0) {
    const size_t room = Block - Index;
    if (n < room) {
      std::memcpy(Buffer + Index, p, n);
      Index += static_cast<uint32_t>(n);
      return {p + n, 0};
    }
    std::memcpy(Buffer + Index, p, room);
    CompressBuffer(Buffer, 1);
    std::memset(Buffer, 0, Block);
    Index = 0;
    p += room;
    n -= room;
  }
  const WholeBlocks whole{p, n / Block};
  p += whole.Count * Block;
  n -= whole.Count * Block;
  if (n != 0) std::memcpy(Buffer, p, n);
  Index = static_cast<uint32_t>(n);
  return whole;
}

// Adds Size bytes to the message: completes a partly filled block first,
// hands every further whole block straight from Data to Compress(data,
// nblocks), and keeps the tail in Buffer. Bytes of Buffer from Index on stay
// zero.
template <size_t Block, class CompressFn>
void Absorb(uint8_t (&Buffer)[Block], uint32_t& Index, const void* Data, uint32_t Size,
            CompressFn Compress) {
  const WholeBlocks whole = AbsorbEnds(Buffer, Index, Data, Size, Compress);
  if (whole.Count != 0) Compress(whole.Data, whole.Count);
}

}  // namespace korvane
