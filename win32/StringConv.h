// Conversions between wide strings and 8-bit strings.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

// UTF-8 from a wide string (UTF-16 on Windows, UTF-32 elsewhere). A code unit
// that is no valid character (a lone surrogate, a value beyond U+10FFFF)
// becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);

// A wide string from UTF-8. Every malformed sequence (stray continuation
// byte, overlong form, encoded surrogate, value beyond U+10FFFF, cut-off
// sequence) becomes one U+FFFD.
std::wstring Utf8ToWide(std::string_view text);

#ifdef _WIN32
// The active ANSI code page's bytes for `text`: the system's standard
// conversion with no flags, so characters without an exact mapping take the
// code page's best fit and those without any its default character. No
// terminator is added; an empty text gives no bytes.
std::string WideToAnsi(std::wstring_view text);
// Bytes in the active ANSI code page as text.
std::wstring AnsiToWide(std::string_view bytes);
#endif

}  // namespace korvane
