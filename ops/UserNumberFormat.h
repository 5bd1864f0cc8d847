// The user's number format, taken once, and the size text written in it.
#pragma once

#include <cstdint>
#include <string>

#include "ops/FileSizeText.h"

namespace korvane {

// Reads the user's thousands and decimal separators; the program does this
// once at start (later calls do nothing). A value the system cannot give
// stays "," or ".".
void TakeUserNumberSeparators();
// The separators taken (taken now if they were not yet).
const NumberSeparators& UserNumberSeparators();

// FormatFileSize with the user's separators.
std::wstring FormatFileSize(int64_t size);

}  // namespace korvane
