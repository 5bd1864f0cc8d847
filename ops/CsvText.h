// Comma-separated values as RFC 4180 writes them: a field with a comma, a
// double quote, a carriage return or a line feed in it is put in double
// quotes, each of its double quotes doubled; every record ends with CRLF.
// The text is UTF-8; the file begins with its byte-order mark, so that a
// spreadsheet reads the names in any script.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Appends one record of `fields` to `csv`.
void AppendCsvRecord(std::string& csv, std::initializer_list<std::wstring_view> fields);

}  // namespace korvane
