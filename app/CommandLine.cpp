#include "app/CommandLine.h"

namespace korvane {

namespace {

// Reads the argument that starts at or after `pos` and moves `pos` past it.
// The end of the text, or a NUL inside it, reads as the end of the line.
std::wstring ReadArgument(std::wstring_view text, size_t& pos) {
  auto at = [&](size_t i) -> unsigned { return i < text.size() ? unsigned(text[i]) : 0u; };
  for (;;) {
    while (at(pos) != 0 && at(pos) <= L' ') ++pos;
    if (at(pos) == L'"' && at(pos + 1) == L'"') {
      pos += 2;
    } else {
      break;
    }
  }
  std::wstring argument;
  while (at(pos) > L' ') {
    if (at(pos) == L'"') {
      ++pos;
      while (at(pos) != 0 && at(pos) != L'"') argument += text[pos++];
      if (at(pos) != 0) ++pos;
    } else {
      argument += text[pos++];
    }
  }
  return argument;
}

}  // namespace

std::wstring CommandLineArgument(std::wstring_view commandLine, int index) {
  if (index < 0) return {};
  size_t pos = 0;
  for (;;) {
    std::wstring argument = ReadArgument(commandLine, pos);
    if (index == 0 || argument.empty()) return argument;
    --index;
  }
}

int CommandLineArgumentCount(std::wstring_view commandLine) {
  size_t pos = 0;
  ReadArgument(commandLine, pos);
  int count = 0;
  while (!ReadArgument(commandLine, pos).empty()) ++count;
  return count;
}

}  // namespace korvane
