// Splitting a command line into arguments the way the program reads its own:
// blanks and control characters separate arguments, double quotes group
// blanks into one argument and are themselves dropped, and an empty pair of
// quotes at the start of an argument is skipped.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

// Argument `index` of `commandLine`; 0 is the program itself as typed. Empty
// when the line has fewer arguments, or when an earlier argument is empty.
std::wstring CommandLineArgument(std::wstring_view commandLine, int index);

// The number of arguments after argument 0, up to the first empty one.
int CommandLineArgumentCount(std::wstring_view commandLine);

}  // namespace korvane
