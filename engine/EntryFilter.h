// Whether the folder scan reports one file of a folder's listing: the checks
// that need only the directory entry first, the valid-PE test, which opens
// the file, last and only when every other check let the entry through.
#pragma once

#include <cstdint>

#include "engine/ScanFilters.h"
#include "win32/FunctionRef.h"

namespace korvane {

// The attribute bits as the file system reports them.
inline constexpr uint32_t kAttrHidden = 0x2;
inline constexpr uint32_t kAttrSystem = 0x4;
inline constexpr uint32_t kAttrVolumeLabel = 0x8;
inline constexpr uint32_t kAttrDirectory = 0x10;
inline constexpr uint32_t kAttrArchive = 0x20;
inline constexpr uint32_t kAttrReparsePoint = 0x400;

// One file of a listing: its size in bytes and its attribute value.
struct TEntryFacts {
  int64_t Size = 0;
  uint32_t Attr = 0;
};

// The first check that skips the entry, or Report.
enum class TEntryVerdict { Report, SkipEmpty, SkipBigger, SkipHidden, SkipSystem, SkipNotValidPE };

// In this order: skip empty and the size is 0; skip bigger and the size is
// above LimitMB × 1,048,576 (64-bit); skip hidden and the hidden bit (2) is
// set, whatever other bits are (a file Windows hides also carries archive,
// 0x22); skip system and the system bit (4) is set; valid PE only and
// IsValidPE() is false.
TEntryVerdict JudgeEntry(const TEntryFacts& Entry, const TScanFilters& Filters,
                         FunctionRef<bool()> IsValidPE);

}  // namespace korvane
