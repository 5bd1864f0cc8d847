// korvane-sum's standard output and standard error: text to a console goes
// through WriteConsoleW (any character the console's font has, whatever the
// code page); anything else gets UTF-8 bytes, output buffered and errors at
// once. Before an error is written the output so far is, so that both keep
// their order where they meet. A progress line may stand on a console's
// standard error; it is wiped before anything else is written to a console
// and at the end.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "win32/Handles.h"
#include "win32/SrwLock.h"

namespace korvane {

class TSumTerminal {
 public:
  TSumTerminal();
  ~TSumTerminal();
  TSumTerminal(const TSumTerminal&) = delete;
  TSumTerminal& operator=(const TSumTerminal&) = delete;

  void Out(std::wstring_view Text);
  void Err(std::wstring_view Text);
  void Flush();

  // Whether standard error is a console (progress is shown only there).
  bool ErrIsConsole() const { return err_.Console; }
  // Replaces the progress line (without its end); empty wipes it.
  void Progress(std::wstring_view Line);

  // True once a write to standard output failed (a closed pipe, a full disk).
  bool OutFailed() const { return out_.Failed; }

 private:
  struct TStream {
    HANDLE Handle = nullptr;
    bool Console = false;
    bool Failed = false;
    std::string Pending;  // UTF-8 not yet written
  };
  static void Open(TStream& Stream, DWORD Which);
  static void WriteNow(TStream& Stream, std::wstring_view Text);
  static void WriteBytes(TStream& Stream);
  void WipeProgress();  // under the lock

  SrwLock lock_;
  TStream out_;
  TStream err_;
  size_t progressShown_ = 0;  // characters of the progress line on the screen
};

// Shows how far a run is, on a console's standard error, once it has taken
// more than a second; four times a second after that. Ends with the object.
class TSumProgress {
 public:
  // `Fed`: the bytes digested so far; `Total`: all there are, 0 when not
  // known; `Files`: the files done so far.
  TSumProgress(TSumTerminal& Terminal, const std::atomic<uint64_t>& Fed,
               const std::atomic<uint64_t>& Total, const std::atomic<uint64_t>& Files);
  ~TSumProgress();
  TSumProgress(const TSumProgress&) = delete;
  TSumProgress& operator=(const TSumProgress&) = delete;

 private:
  static DWORD WINAPI Entry(void* Self) noexcept;
  void Run() noexcept;

  TSumTerminal& terminal_;
  const std::atomic<uint64_t>& fed_;
  const std::atomic<uint64_t>& total_;
  const std::atomic<uint64_t>& files_;
  UniqueHandle done_;
  UniqueHandle thread_;
};

// The progress line's text: "1.5 GiB of 4.0 GiB (37%), 12 files" or, with no
// total, "1.5 GiB, 12 files".
std::wstring SumProgressLine(uint64_t Fed, uint64_t Total, uint64_t Files);

}  // namespace korvane
