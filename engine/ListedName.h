// Where a name listed in a checksum file is, by Windows' path rules, worked
// out on strings alone (nothing is asked of the file system):
//
//   a\b, a/b        under the checksum file's folder (either slash)
//   \dir\f, /dir/f  from the root of the checksum file's drive or share
//   C:\dir\f        as it is
//   \\server\s\f    as it is (and "\\?\", "\\.\" forms, taken literally)
//   C:f             a drive-relative name: under the checksum file's folder
//                   when it is on that drive, else from the root of C:, as
//                   the drive's current folder belongs to no list
//
// "." and ".." segments and repeated separators are resolved on the string,
// as Windows resolves them, never above the root (not in "\\?\" forms, which
// Windows takes literally).
#pragma once

#include <string>
#include <string_view>

namespace korvane {

// The path of `Name` listed in a checksum file in `ChecksumFolder` (ending in
// a backslash; empty for the current folder). *LeavesFolder, when given, is
// set to whether the path lies outside that folder: an absolute or rooted
// name elsewhere, or ".." segments climbing above it.
std::wstring ResolveListedName(std::wstring_view ChecksumFolder, std::wstring_view Name,
                               bool* LeavesFolder);

// The name under which a checksum file in `ChecksumFolder` (ending in a
// backslash) lists the file `Path` (a full path), so that ResolveListedName
// gives `Path` back: relative to that folder when both lie on one drive or
// share (with ".." segments where the file is not below it), else `Path` as
// it is, "." and ".." resolved. Backslashes in what it gives.
std::wstring NameToList(std::wstring_view ChecksumFolder, std::wstring_view Path);

}  // namespace korvane
