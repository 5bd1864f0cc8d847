// Reading the clipboard's text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace korvane {

// The clipboard's Unicode text as it stands (up to its first zero character),
// the empty text when the clipboard holds no text, or none when the clipboard
// cannot be opened (another program holds it open).
std::optional<std::wstring> ReadClipboardText(HWND owner);

}  // namespace korvane
