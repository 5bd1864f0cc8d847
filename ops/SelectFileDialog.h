// Picking a file (or folder) with the shell's browse dialog, owned by the
// window the user works in. Tests put a function of their own in its place.
#pragma once

#include <functional>
#include <string>

namespace korvane {

// Shows the dialog with `title` above the tree, files listed as well as
// folders. True when the user confirmed an item that has a file-system path;
// `path` is then that path. False when cancelled or for an item without one
// (a virtual folder); `path` is then unchanged.
bool SelectFileDialog(std::wstring& path, const std::wstring& title);

using SelectFileFunction = std::function<bool(std::wstring& path, const std::wstring& title)>;

// Puts `replacement` in the dialog's place (an empty function puts the shell's
// dialog back) and returns what was there before.
SelectFileFunction ReplaceSelectFileDialog(SelectFileFunction replacement);

}  // namespace korvane
