// Paths beyond the classic limit of 260 characters reach the file functions
// in the extended-length form ("\\?\C:\...", "\\?\UNC\server\share\..."),
// which the system takes as it stands, without the classic limit.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

// The extended-length form of a full path: "C:\x" gives "\\?\C:\x" and
// "\\server\share\x" gives "\\?\UNC\server\share\x". A path already in a
// device form ("\\?\", "\\.\") and anything that is no full path (relative,
// "C:x") come back unchanged.
std::wstring ExtendedLengthForm(std::wstring_view FullPath);

#ifdef _WIN32
// `Path` unchanged while it is shorter than 260 characters; a longer one made
// full (GetFullPathNameW) and given in the extended-length form.
std::wstring PathForFileApi(const std::wstring& Path);
#endif

}  // namespace korvane
