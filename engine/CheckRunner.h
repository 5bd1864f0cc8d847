// The check: every file a checksum file lists (or one file, against one
// digest) digested with its own kind and judged against the digest it should
// have, on a thread of its own, with nothing a window needs. What it finds
// comes back in order through a TResultQueue: first each row of the list as
// it is read (an entry's name and kind, or a bad line), then, in the list's
// order, each entry's outcome. The consumer's wake-up is called once per
// batch (a window posts itself one message and takes the queue on a timer).
//
//   TCheckRunner runner(TCheckListJob{path}, options, wake);
//   runner.Start();
//   ... runner.TakeAll() ...            // rows and outcomes so far
//   if (runner.Finished()) runner.End() // how it ended, once finished
//
// The checksum file is read and parsed here, a few lines at a time
// (CheckListSource.h), at most kCheckReadAhead entries ahead of the files
// being checked, so that memory stays bounded and the first rows come while
// the rest is read. Each listed name is judged (ListedNamePolicy.h) and resolved
// against the checksum file's folder; each file is opened once, by the
// digest engine, and MISSING is told from UNREADABLE by that open's own error.
// The files are digested on the ordered pool's helpers (DigestAhead.h).
//
// Stop() ends the check within one view of each file under way: the files
// cut short have no outcome. A failure on the check's thread (an exception
// from a digester or the reader) ends it as Failed, never as complete.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/CheckListSource.h"
#include "engine/CheckNews.h"
#include "engine/CheckResult.h"
#include "engine/DigestRequest.h"
#include "engine/ResultQueue.h"
#include "hash/Digest.h"
#include "win32/Handles.h"

namespace korvane {

// How many entries the reading may run ahead of the outcomes.
inline constexpr size_t kCheckReadAhead = 4096;

// Every file a checksum file lists.
struct TCheckListJob {
  std::wstring ListPath;
  // The kind the caller chose for the list's untagged entries, if any.
  std::optional<TDigestKind> Kind;
  // Names on a network (a server's share, a network drive other than the
  // checksum file's) are opened as well; other names that may not be opened
  // stay unchecked.
  bool OpenNetworkNames = false;
};

// One file against one digest (the path as given, no policy on it).
struct TCheckOneJob {
  std::wstring Path;
  TDigest Expected;
};

struct TCheckOptions {
  unsigned Helpers = 1;  // files digested at once
  // Null: the engine's own digester (DigestRequested) and the checksum-file
  // reader (OpenCheckList); tests put their own.
  TFileDigester Digest = nullptr;
  TCheckListOpener OpenList = nullptr;
};

class TCheckRunner {
 public:
  // `Wake` runs on the check's thread (TResultQueue); it may be empty.
  TCheckRunner(TCheckListJob Job, TCheckOptions Options, std::function<void()> Wake = nullptr);
  TCheckRunner(TCheckOneJob Job, TCheckOptions Options, std::function<void()> Wake = nullptr);
  // Stops the check and waits for its thread (a bounded wait: a thread that
  // outlives it keeps what it uses alive and ends on its own).
  ~TCheckRunner();
  TCheckRunner(const TCheckRunner&) = delete;
  TCheckRunner& operator=(const TCheckRunner&) = delete;

  // Starts the check's thread; false (and End() NotStarted) when it cannot.
  bool Start();
  void Stop();
  // Waits up to `Ms` for the thread to end; true when it has.
  bool Wait(DWORD Ms);

  // Rows and outcomes given since the last taking, in order.
  std::vector<TCheckNews> TakeAll();
  // Read before TakeAll: once true, the taking that follows holds the rest.
  bool Finished() const;
  // How the check ended; meaningful once Finished().
  TCheckEnd End() const;
  // What the failure said, for Failed.
  std::wstring FailureText() const;

  // The progress over the bytes so far, 0 to 100 (100 only once complete).
  int Percent() const;
  // The bytes digested so far, and the bytes that the whole check is
  // expected to read (the files not yet opened taken as large as those
  // opened so far; 0 before any is opened).
  uint64_t BytesRead() const;
  uint64_t BytesExpected() const;
  // Entries read so far, and outcomes given.
  size_t Entries() const;
  size_t Checked() const;

  struct TState;

 private:
  std::shared_ptr<TState> state_;
  UniqueHandle thread_;
};

// The digester every runner without one of its own uses (null: the engine's
// own); tests put one that fails.
void SetCheckDigesterForTests(TFileDigester Digest);

}  // namespace korvane
