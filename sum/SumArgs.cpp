#include "sum/SumArgs.h"

namespace korvane {
namespace {

bool IsSeparator(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::vector<TCommandArg> SplitCommandLine(std::wstring_view Line) {
  size_t at = 0;
  // The program's name: no escapes in it.
  if (at < Line.size() && Line[at] == L'"') {
    const size_t close = Line.find(L'"', at + 1);
    at = close == std::wstring_view::npos ? Line.size() : close + 1;
  }
  while (at < Line.size() && !IsSeparator(Line[at])) ++at;

  std::vector<TCommandArg> args;
  while (true) {
    while (at < Line.size() && IsSeparator(Line[at])) ++at;
    if (at >= Line.size()) break;
    TCommandArg arg;
    bool inQuotes = false;
    while (at < Line.size()) {
      const wchar_t c = Line[at];
      if (!inQuotes && IsSeparator(c)) break;
      if (c == L'\\') {
        size_t slashes = 0;
        while (at < Line.size() && Line[at] == L'\\') {
          ++slashes;
          ++at;
        }
        if (at < Line.size() && Line[at] == L'"') {
          arg.Text.append(slashes / 2, L'\\');
          if (slashes % 2 == 1) {
            arg.Text += L'"';
            ++at;
          }
          // An even count leaves the quote to the loop.
        } else {
          arg.Text.append(slashes, L'\\');
        }
        continue;
      }
      if (c == L'"') {
        arg.Quoted = true;
        if (inQuotes && at + 1 < Line.size() && Line[at + 1] == L'"') {
          arg.Text += L'"';
          at += 2;
          continue;
        }
        inQuotes = !inQuotes;
        ++at;
        continue;
      }
      arg.Text += c;
      ++at;
    }
    args.push_back(std::move(arg));
  }
  return args;
}

bool HasWildcard(std::wstring_view Text) {
  if (Text.substr(0, 4) == L"\\\\?\\") return false;
  const size_t slash = Text.find_last_of(L"\\/:");
  const std::wstring_view last = slash == std::wstring_view::npos ? Text : Text.substr(slash + 1);
  return last.find_first_of(L"*?") != std::wstring_view::npos;
}

}  // namespace korvane
