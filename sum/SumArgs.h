// korvane-sum's command line, split as Windows programs split theirs (the
// rules of the C runtime since 2008), keeping for each argument whether any
// of it was quoted: a quoted argument is never expanded as a wildcard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct TCommandArg {
  std::wstring Text;
  bool Quoted = false;  // some part of it stood between double quotes

  bool operator==(const TCommandArg&) const = default;
};

// The arguments after the program's name. Blanks and tabs separate them
// outside quotes; 2n backslashes before a quote give n backslashes and the
// quote opens or closes, 2n+1 give n and a literal quote; backslashes before
// anything else stand as they are; inside quotes "" gives a literal quote.
// The program's name runs to the first blank, or between its quotes.
std::vector<TCommandArg> SplitCommandLine(std::wstring_view Line);

// Whether an unquoted argument asks to be expanded: '*' or '?' in its last
// part, and not in the "\\?\" form.
bool HasWildcard(std::wstring_view Text);

}  // namespace korvane
