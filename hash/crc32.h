// CRC-32 as zlib, PKZIP and SFV files compute it: the reflected polynomial
// 0xEDB88320, kept here as its register. A message's register starts at
// 0xFFFFFFFF; its CRC is the register complemented at the end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvane {

using Crc32Fn = uint32_t (*)(uint32_t Register, const uint8_t* Data, size_t Size);

// Eight bytes at a time through eight tables; always built, always tested.
uint32_t Crc32Portable(uint32_t Register, const uint8_t* Data, size_t Size);
// 64 bytes at a time folded with carry-less multiplications (x86 with
// PCLMULQDQ and SSE4.1); off with KORVANE_NO_PCLMUL.
uint32_t Crc32Pclmul(uint32_t Register, const uint8_t* Data, size_t Size);

enum class Crc32Path { Auto, Portable, Pclmul };

// True when the folding path is compiled in and this processor can run it.
bool Crc32PclmulAvailable();
// The path every later CRC uses; Auto: the folding one where it can run.
// Forcing an unavailable path is refused (false).
bool ForceCrc32Path(Crc32Path Path);
// The function of the path in use.
Crc32Fn ActiveCrc32();

}  // namespace korvane
