// Writing a file whole or not at all: the bytes go to a new file beside the
// target, which takes the target's place only once every byte is on disk.
#pragma once

#ifdef _WIN32
#include <windows.h>

#include <string>
#include <string_view>

namespace korvane {

// Writes `Bytes` to `Path`, replacing a file of that name. ERROR_SUCCESS, or
// the system's error code of the step that failed (creating, writing,
// flushing or closing the new file, or putting it in place); on failure the
// file at `Path` is as it was before and nothing new is left in its folder.
DWORD WriteWholeFile(const std::wstring& Path, std::string_view Bytes);

// The system's text for an error code (FormatMessage), in the system's
// language, without its final line break; "Error N" when it has none.
std::wstring SystemErrorText(DWORD Code);

}  // namespace korvane
#endif
