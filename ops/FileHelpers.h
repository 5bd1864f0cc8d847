// Questions about named files that the tabs ask.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

// True when the path's attributes can be read and do not mark a folder;
// hidden, system and read-only files count.
bool IsExistingFile(const std::wstring& path);

// True when a folder exists at the path, links followed (a link whose
// target is gone names none). Paths of any length.
bool IsExistingFolder(const std::wstring& path);

// The size of the file, opened for reading with read sharing only; 0 when it
// cannot be opened or its size cannot be read.
int64_t GetFileSizeByName(const std::wstring& path);

// As GetFileSizeByName, but none when the file cannot be opened so or its
// size cannot be read.
std::optional<int64_t> TryGetFileSizeByName(const std::wstring& path);

// The size to show for a file: GetFileSizeByName's when the file opens, else
// the size in its directory entry (a file held open for writing by another
// program has one), else 0.
int64_t FileSizeToShow(const std::wstring& path);

}  // namespace korvane
