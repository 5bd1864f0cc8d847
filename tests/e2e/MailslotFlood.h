// A burst of requests written to Korvane's mailslot from another process,
// with their replies counted as they come, and what the program's process
// uses meanwhile (threads, memory), read from outside.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "win32/Handles.h"

namespace e2e {

class MailslotFlood {
 public:
  // `count` requests of at least `size` bytes, each naming the file
  // `pathStem` followed by its number (a file that does not exist, unless
  // `samePath`: then every request names `pathStem` itself). Replies of 4
  // bytes are asked to the reply mailslot of number `replyId`, which is made
  // here. Start() begins writing on a thread of its own.
  MailslotFlood(uint32_t count, uint32_t size, std::wstring pathStem, bool samePath,
                int32_t replyId);
  ~MailslotFlood();
  MailslotFlood(const MailslotFlood&) = delete;
  MailslotFlood& operator=(const MailslotFlood&) = delete;

  bool Start();
  uint32_t Written() const { return written_; }
  uint32_t Replies() const { return replies_; }
  // Waits up to `timeoutMs` for every reply; true when all came.
  bool WaitForReplies(DWORD timeoutMs);

 private:
  static DWORD WINAPI Write(void* self);
  static DWORD WINAPI Read(void* self);

  const uint32_t count_;
  const uint32_t size_;
  const std::wstring pathStem_;
  const bool samePath_;
  const int32_t replyId_;
  korvane::UniqueFileHandle replySlot_;
  korvane::UniqueHandle writer_;
  korvane::UniqueHandle reader_;
  std::atomic<uint32_t> written_ = 0;
  std::atomic<uint32_t> replies_ = 0;
  std::atomic<bool> stop_ = false;
};

// The number of threads of the process `pid` now; -1 when unknown.
int ThreadsOf(DWORD pid);

// Memory of a process, in bytes: now and at its peak.
struct ProcessMemory {
  SIZE_T WorkingSet = 0;
  SIZE_T PeakWorkingSet = 0;
  SIZE_T Private = 0;
  SIZE_T PeakPrivate = 0;
};
ProcessMemory MemoryOf(HANDLE process);

}  // namespace e2e
