// The texts korvane-sum writes about files, in coreutils' shapes: names in
// messages quoted as coreutils quotes them (quotef: its shell-escape style,
// with ':' quoted too), names in a check's results escaped as coreutils
// escapes them, JSON strings, and the check's warnings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// A name as coreutils shows it in a message ("korvane-sum: NAME: ..."): as it
// is when it holds only characters no shell treats specially; else between
// single quotes (between double quotes when it holds a single quote and
// nothing else that needs them), each control character as $'\n' or $'\ooo'
// outside the quotes, and a single quote as '\''. Characters beyond ASCII
// are shown as they are, as in a UTF-8 locale, but for C1 controls.
std::wstring QuoteForMessage(std::wstring_view Name);

// A name as a check's result line shows it ("NAME: OK"): as it is, unless it
// holds a line feed: then a backslash before it, and \\, \n and \r escaped.
std::wstring CheckResultName(std::wstring_view Name);

// A JSON string literal, quotes included: '"', '\\' and the control
// characters escaped (\n, \t, ... and \u00XX), the rest as it is; a lone
// surrogate becomes \uXXXX of itself.
std::wstring JsonString(std::wstring_view Text);

// "1 line is improperly formatted", "2 lines are improperly formatted".
std::wstring BadLinesWarning(uint64_t Count);
// "1 listed file could not be read", "2 listed files could not be read".
std::wstring UnreadWarning(uint64_t Count);
// "1 computed checksum did NOT match", "2 computed checksums did NOT match".
std::wstring MismatchWarning(uint64_t Count);

// The texts of the system errors the program names, as coreutils words them.
enum class TFileError {
  NotFound,     // No such file or directory
  IsFolder,     // Is a directory
  Denied,       // Permission denied
  ReadFailed,   // Input/output error
  NameTooLong,  // File name too long
};
std::wstring_view FileErrorText(TFileError Error);

}  // namespace korvane
