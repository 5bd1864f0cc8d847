// Writing a report file: the text in the active ANSI code page, converted by
// the system's standard conversion with no flags (a character without an
// exact mapping becomes its best fit, one without any the code page's
// default character), no byte-order mark, replacing any file of that name.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace korvane {

// The report texts end their lines in carriage return and line feed; the
// text is written as it stands, whole or not at all (WriteWholeFile): an
// existing file is replaced only once every byte is written. ERROR_SUCCESS,
// or the system's error code of what failed.
DWORD WriteReportFile(const std::wstring& Path, std::wstring_view Text);

// Writes `Bytes` as they stand (a checksum file), the same way, replacing any
// file of that name. ERROR_SUCCESS, or the system's error code of what failed.
DWORD WriteReportBytes(const std::wstring& Path, std::string_view Bytes);

}  // namespace korvane
