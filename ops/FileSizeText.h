// The size text of a file, such as "35.1 KB (35,974 bytes)", and the number
// format it is written in.
#pragma once

#include <cstdint>
#include <string>

namespace korvane {

struct NumberSeparators {
  std::wstring Thousands = L",";
  std::wstring Decimal = L".";
};

// `value` with `decimals` decimals and the thousands separator between groups
// of three digits. The value is first taken to 18 significant decimal digits,
// then cut at the requested decimals but at no more than 15 significant
// digits, and rounded there with halves away from zero. Digits given up to
// the 15-digit cap read as zeros.
std::wstring FormatNumber(double value, int decimals, const NumberSeparators& separators);

// `value` as the exact whole number, with the thousands separator between
// groups of three digits, whatever its size.
std::wstring FormatCount(int64_t value, const NumberSeparators& separators);

// The unit words of a size text, each written after a blank; the language in
// use gives them (English by default).
struct SizeUnits {
  std::wstring Bytes = L"bytes";
  std::wstring KB = L"KB";
  std::wstring MB = L"MB";
  std::wstring GB = L"GB";
};

// The number in bytes, KB, MB or GB chosen by the size, followed by the exact
// count of bytes in parentheses.
std::wstring FormatFileSize(int64_t size, const NumberSeparators& separators,
                            const SizeUnits& units = {});

}  // namespace korvane
