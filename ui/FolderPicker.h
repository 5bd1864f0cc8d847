// Picking a folder with the shell's folder browser, owned by the window the
// user works in. Tests put a function of their own in its place.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace korvane::ui {

// Shows the browser with `title` above the tree, file-system folders only.
// True when the user confirmed a folder with a file-system path; `path` is
// then that path. False when cancelled; `path` is then unchanged.
bool SelectFolderDialog(std::wstring& path, const std::wstring& title);

using SelectFolderFunction = std::function<bool(std::wstring& path, const std::wstring& title)>;

// Puts `replacement` in the browser's place (an empty function puts the
// shell's browser back) and returns what was there before.
SelectFolderFunction ReplaceSelectFolderDialog(SelectFolderFunction replacement);

// The shell's browser itself, with its BIF_ flags: what the folder picker and
// the file picker of the tabs share. The path is at most MAX_PATH characters.
bool ShellBrowseForFolder(std::wstring& path, const std::wstring& title, UINT flags);

}  // namespace korvane::ui
