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

// Each wait for a window below returns it once it shows and answers
// messages: its program has reached its message loop, and what it shows can
// be read. A window that shows but does not answer yet is waited for.

// Waits up to `timeoutMs` for the main window of `pid` to appear.
HWND WaitForMainWindow(DWORD pid, DWORD timeoutMs);

// What picks a visible top-level window; an empty field matches any window.
struct TopWindowQuery {
  std::wstring Title;
  std::wstring ClassName;
  std::wstring DesignerName;
  DWORD Pid = 0;
};

// The first visible top-level window (the topmost first) that matches, or NULL.
HWND FindTopWindow(const TopWindowQuery& query);

// Waits up to `timeoutMs` for a window that matches `query` to appear.
HWND WaitForTopWindow(const TopWindowQuery& query, DWORD timeoutMs);

// The processes whose program file is named Korvane.exe.
std::vector<DWORD> KorvaneProcesses();

// Waits up to `timeoutMs` for a window of a running Korvane (of the process
// `query.Pid`, or of any Korvane.exe) that matches `query`.
HWND WaitForKorvaneWindow(TopWindowQuery query, DWORD timeoutMs);

// The licence agreement that Korvane shows at its first start, or NULL.
HWND FindAgreement(DWORD pid);

// Waits up to `timeoutMs` for the agreement of `pid` to appear.
HWND WaitForAgreement(DWORD pid, DWORD timeoutMs);

// Waits up to `timeoutMs` for the first window of a start of Korvane: the
// agreement or the main window; NULL on timeout. With `pid` 0 it stops early,
// setting `*ended`, once a Korvane.exe ran and none runs any more.
HWND WaitForFirstWindow(DWORD pid, DWORD timeoutMs, bool* ended = nullptr);

// Presses the agreement's Accept button as a click on it does (the dialog
// then stores the answer itself) and waits up to `timeoutMs` for the main
// window; the main window, or NULL.
HWND AcceptAgreement(HWND agreement, DWORD timeoutMs);

// The control of `top` whose designer name is `name`, or NULL.
HWND FindControl(HWND top, const std::wstring& name);

// The designer name of `control`, or "" when it has none.
std::wstring ControlName(HWND control);

// True when the thread of `window` takes a message within a second (a thread
// counted as hung does not).
bool Answers(HWND window);

// The text of a window (WM_GETTEXT, with a bounded wait); "<no answer>" when
// the window does not answer, so that a failed read never passes for an
// empty text.
std::wstring Text(HWND window);

// The text of the named control; "<missing>" when there is no such control.
std::wstring ControlText(HWND top, const std::wstring& name);

bool ControlEnabled(HWND top, const std::wstring& name);

// Waits until the File Checksum tab is idle after a start or a path was
// handed to it: the Hash button enabled and the size text written, or, when
// no run starts, the tab left alone for `settleMs`. False on timeout.
bool WaitForFileChecksumIdle(HWND top, DWORD timeoutMs, DWORD settleMs = 1500);

// How a wait for the File Checksum tab ended.
enum class RunEnd {
  Idle,          // the run ended (or none started)
  WindowGone,    // the main window was closed or its program ended
  NotAnswering,  // the window answered no message for the stall time
  NoProgress,    // the window answered, but neither its gauge nor a field changed
  TimedOut,      // the run went on, but past the overall limit
};

// Waits as WaitForFileChecksumIdle does, for as long as the run shows
// progress (its gauge or a field changes) at least every `stallMs`, and
// `timeoutMs` at most (INFINITE: no overall limit).
RunEnd WaitForFileChecksumRun(HWND top, DWORD stallMs, DWORD timeoutMs, DWORD settleMs = 1500);

// The fields that the File Checksum tab shows, in reading order.
extern const std::vector<std::wstring> kFileChecksumFields;

}  // namespace probe
