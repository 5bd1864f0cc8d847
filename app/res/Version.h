// The one place that names the version and the maker. The program's and the
// library's version resources include it, CMake takes the project version
// from it, and the installer script and tools/package read its lines, so
// each definition stays on one line of the form: #define NAME value
#pragma once

#define KORVANE_VERSION_MAJOR 3
#define KORVANE_VERSION_MINOR 6
#define KORVANE_VERSION_PATCH 0
#define KORVANE_VERSION_BUILD 0

#define KORVANE_COMPANY_NAME "Vellumark"
#define KORVANE_PRODUCT_NAME "Vellumark Korvane"
#define KORVANE_COPYRIGHT "Copyright (C) Vellumark"

// clang-format off
#define KORVANE_STRINGIZE_(x) #x
#define KORVANE_STRINGIZE(x) KORVANE_STRINGIZE_(x)
// "3.6.0.0"
#define KORVANE_VERSION_TEXT \
  KORVANE_STRINGIZE(KORVANE_VERSION_MAJOR) "." KORVANE_STRINGIZE(KORVANE_VERSION_MINOR) "." \
  KORVANE_STRINGIZE(KORVANE_VERSION_PATCH) "." KORVANE_STRINGIZE(KORVANE_VERSION_BUILD)
// For FILEVERSION and PRODUCTVERSION.
#define KORVANE_VERSION_NUMBERS \
  KORVANE_VERSION_MAJOR, KORVANE_VERSION_MINOR, KORVANE_VERSION_PATCH, KORVANE_VERSION_BUILD
// clang-format on
