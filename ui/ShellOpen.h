// Starting something through the shell (ShellExecuteW): web pages, files in
// the program associated with their type, system tools. Tests put a function
// of their own in its place to see what would have been started.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace korvane::ui {

// One request to the shell, always without an owner window. An empty
// Parameters or Directory is passed as none.
struct ShellCommand {
  std::wstring Verb;
  std::wstring File;
  std::wstring Parameters;
  std::wstring Directory;
  int Show = SW_SHOW;

  bool operator==(const ShellCommand&) const = default;
};

// Hands the command to the shell and returns at once; whether anything
// started is not looked at.
void ShellExecuteCommand(const ShellCommand& command);

using ShellExecuteFunction = std::function<void(const ShellCommand& command)>;

// Puts `replacement` in the shell's place (an empty function puts the shell
// back) and returns what was there before.
ShellExecuteFunction ReplaceShellExecute(ShellExecuteFunction replacement);

}  // namespace korvane::ui
