// How the picked file reaches the program: as one mailslot message to the
// running instance, or on the command line of a new one.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace korvane::shellext {

// The message for the running program: the path as UTF-16 little-endian
// text followed by one zero character, nothing else.
std::vector<unsigned char> PathMessage(std::wstring_view path);

// The path as the program's first command-line argument: every blank written
// as "*", which the program turns back into a blank, in double quotes.
std::wstring ProgramArgument(std::wstring_view path);

enum class Handover {
  Sent,         // the running program has the message
  NoReceiver,   // the mailslot cannot be opened: no program reads it
  WriteFailed,  // opened, but the message was not written whole
};

// Writes the path message to the mailslot `mailslot` as one message; a
// program that has not taken it within a few seconds (its mailslot full)
// has not got it.
Handover SendPath(const std::wstring& mailslot, std::wstring_view path);

// Starts `program` through the shell with the path as its argument, so that
// the program's elevation prompt appears as usual; does not wait for it.
// `owner` may be null; with `quiet` the shell shows no error of its own.
HRESULT StartProgram(const std::wstring& program, std::wstring_view path, HWND owner, bool quiet);

}  // namespace korvane::shellext
