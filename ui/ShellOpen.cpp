#include "ui/ShellOpen.h"

// Needs <windows.h> first.
#include <shellapi.h>

#include "ui/Seam.h"

namespace korvane::ui {

namespace {

Seam<void(const ShellCommand&)>& ShellSeam() {
  static Seam<void(const ShellCommand&)> seam;
  return seam;
}

const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

void ShellExecuteCommand(const ShellCommand& command) {
  if (const auto& replacement = ShellSeam().Current()) {
    replacement(command);
    return;
  }
  ::ShellExecuteW(nullptr, OrNull(command.Verb), command.File.c_str(), OrNull(command.Parameters),
                  OrNull(command.Directory), command.Show);
}

ShellExecuteFunction ReplaceShellExecute(ShellExecuteFunction replacement) {
  return ShellSeam().Replace(std::move(replacement));
}

}  // namespace korvane::ui
