// Watching a window of another process while it works, for the benchmarks:
// how long its thread takes to answer, how much memory its process holds,
// and what its controls count and show. Times are milliseconds of one
// high-resolution clock.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/e2e/MailslotFlood.h"
#include "win32/Handles.h"

namespace probe {

// Milliseconds of the performance counter since some fixed moment.
double NowMs();

// The answers that a window gave to WM_NULL.
struct AnswerTimes {
  // Each answer's wait, from the first send that found the window busy (a
  // send that timed out or found the thread hung is sent again until one
  // is answered) to the answer.
  std::vector<double> Ms;
  size_t Failed = 0;        // sends that timed out or found the thread hung
  bool Unanswered = false;  // the last wait had no answer when the watch stopped
  double UnansweredMs = 0;  // and had lasted this long
  double Worst() const;
  // The answer at or below which the fraction `p` (0 to 1) of them lie.
  double Percentile(double p) const;
};

// Sends WM_NULL (SendMessageTimeoutW, SMTO_ABORTIFHUNG) to a window from a
// thread of its own every `everyMs` while it lives, each send waiting up to
// `timeoutMs`.
class AnswerWatch {
 public:
  AnswerWatch(HWND window, DWORD everyMs, DWORD timeoutMs = 1000);
  ~AnswerWatch();
  AnswerWatch(const AnswerWatch&) = delete;
  AnswerWatch& operator=(const AnswerWatch&) = delete;

  // Stops the thread; what it measured.
  AnswerTimes Finish();

 private:
  static DWORD WINAPI Run(void* self);

  HWND window_;
  DWORD everyMs_;
  DWORD timeoutMs_;
  std::atomic<bool> stop_ = false;
  AnswerTimes times_;
  korvane::UniqueHandle thread_;
};

// Reads the memory of a process every `everyMs` from a thread of its own,
// keeping the largest private bytes and working set seen.
class MemoryWatch {
 public:
  MemoryWatch(DWORD pid, DWORD everyMs = 50);
  ~MemoryWatch();
  MemoryWatch(const MemoryWatch&) = delete;
  MemoryWatch& operator=(const MemoryWatch&) = delete;

  bool Opened() const { return static_cast<bool>(process_); }
  // Stops the thread; the largest values seen (the peaks, as the system
  // counts them, are those of the last reading).
  e2e::ProcessMemory Finish();

 private:
  static DWORD WINAPI Run(void* self);
  void Sample();

  korvane::UniqueHandle process_;
  DWORD everyMs_;
  std::atomic<bool> stop_ = false;
  e2e::ProcessMemory most_;
  korvane::UniqueHandle thread_;
};

// The memory of a process: now and its peaks, as the system counts them.
e2e::ProcessMemory MemoryOfProcess(DWORD pid);

// The process that owns `window`.
DWORD ProcessOf(HWND window);

// The items of a list view (LVM_GETITEMCOUNT); -1 when it does not answer
// within `timeoutMs`.
long ItemCount(HWND list, DWORD timeoutMs);

// The lines of an edit control (EM_GETLINECOUNT); -1 without an answer.
long LineCount(HWND edit, DWORD timeoutMs);

// The last line of an edit control that is not empty; "" when none, or
// when it does not answer within `timeoutMs`.
std::wstring LastLine(HWND edit, DWORD timeoutMs);

// The text of a window, as Text() reads it, with a wait of `timeoutMs`;
// nothing when it does not answer.
bool ReadText(HWND window, DWORD timeoutMs, std::wstring& text);

// Sets the text of a window (WM_SETTEXT); false when it does not answer.
bool SetText(HWND window, const std::wstring& text, DWORD timeoutMs);

// The command of the menu item of `top` (any depth) whose caption, without
// its "&" marks, is `caption`; 0 when there is none.
UINT MenuCommand(HWND top, const std::wstring& caption);

// A message box of the process `pid` that is shown (the dialog class), or
// NULL; `text` gets its message.
HWND FindMessageBox(DWORD pid, std::wstring* text);

// The numbers in `text`, added up (the summary's counts); -1 when none.
long long SumOfNumbers(const std::wstring& text);

}  // namespace probe
