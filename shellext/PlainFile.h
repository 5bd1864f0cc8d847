// Whether a path names a file.
#pragma once

#include <string>

namespace korvane::shellext {

// True for an existing file that is not a folder (links followed); paths of
// MAX_PATH characters and more are tested through their "\\?\" form.
bool IsPlainFile(const std::wstring& path);

}  // namespace korvane::shellext
