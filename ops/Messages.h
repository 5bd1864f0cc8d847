// The main window's private messages, one number per kind of report.
#pragma once

#include <windows.h>

namespace korvane {

// From the File Checksum worker: wParam is the percentage (0 to 100),
// lParam the number of the run that sent it.
inline constexpr UINT kFileHashProgressMessage = WM_APP + 1;

// From the mailslot's dispatch threads: a path for the File Checksum tab
// (see app/IpcPathReceived.h for what the parameters carry).
inline constexpr UINT kIpcPathMessage = WM_APP + 2;

// From the folder scan's worker: lines are waiting in its queue; wParam is
// the number of the scan that sent it.
inline constexpr UINT kScanLinesMessage = WM_APP + 3;
// To the Check checksums window from its worker: results are waiting in the
// job's queue (or the check has ended); wParam is the number of the check.
inline constexpr UINT kCheckResultsMessage = WM_APP + 4;

}  // namespace korvane
