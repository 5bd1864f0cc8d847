// The program's error message box.
#pragma once

#include <string>

namespace korvane {

// Caption "Error", warning icon, OK button; owned by the window the user
// works in, which stays disabled until the box is closed.
void ShowErrorBox(const std::wstring& text);

}  // namespace korvane
