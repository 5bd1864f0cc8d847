// Reads Korvane's main window from another process, as a person would see
// it: find the window, find a control by its designer name, read its text,
// wait for a run to end. Each control of the window layer carries its
// designer name as a global atom in the window property "Korvane.Name".
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace probe {

// The main window of the process `pid` (0: of any process), or NULL.
HWND FindMainWindow(DWORD pid);

// Waits up to `timeoutMs` for the main window of `pid` to appear.
HWND WaitForMainWindow(DWORD pid, DWORD timeoutMs);

// The control of `top` whose designer name is `name`, or NULL.
HWND FindControl(HWND top, const std::wstring& name);

// The designer name of `control`, or "" when it has none.
std::wstring ControlName(HWND control);

// The text of a window (WM_GETTEXT, with a bounded wait).
std::wstring Text(HWND window);

// The text of the named control; "<missing>" when there is no such control.
std::wstring ControlText(HWND top, const std::wstring& name);

bool ControlEnabled(HWND top, const std::wstring& name);

// Waits until the File Checksum tab is idle after a start or a path was
// handed to it: the Hash button enabled and the size text written, or, when
// no run starts, the tab left alone for `settleMs`. False on timeout.
bool WaitForFileChecksumIdle(HWND top, DWORD timeoutMs, DWORD settleMs = 1500);

// The fields that the File Checksum tab shows, in reading order.
extern const std::vector<std::wstring> kFileChecksumFields;

}  // namespace probe
