// The folders the program works with: its own, where the files it ships lie
// beside it, and the Windows system folder, where the tools it starts lie.
#pragma once

#include <string>

namespace korvane {

// The full path of the program's module file, however long.
std::wstring ModuleFileName();
// The folder of the program's module file, ending in a backslash.
std::wstring GetAppFolder();
// The Windows system folder, ending in a backslash.
std::wstring GetSystemFolder();
// True when `path` names a file, following links; a folder does not count.
bool IsFileFollowingLinks(const std::wstring& path);

}  // namespace korvane
