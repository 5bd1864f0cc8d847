// The user's number format, taken once, the unit words of the language in
// use, and the size text written in both.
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

// The unit words of a size text in the language in use (user-interface
// thread: it looks the texts up).
SizeUnits LanguageSizeUnits();
// Looks the unit words up anew and hands them to FormatFileSize below, for
// every thread (user-interface thread; a run calls it before it starts).
void PublishSizeUnits();

// FormatFileSize with the user's separators and the unit words published
// last (English until then). Safe on any thread.
std::wstring FormatFileSize(int64_t size);

}  // namespace korvane
