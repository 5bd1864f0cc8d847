// The main window's private messages, one number per kind of report.
#pragma once

#include <windows.h>

namespace korvane {

// From the File Checksum worker: wParam is the percentage (0 to 100),
// lParam the number of the run that sent it.
inline constexpr UINT kFileHashProgressMessage = WM_APP + 1;

}  // namespace korvane
