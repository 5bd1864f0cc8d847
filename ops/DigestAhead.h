// The folder scan's helpers: the scan's worker hands each file it has judged
// on, in the order it met them, and takes the digests back in that same
// order. Up to `Helpers` files are in flight at once, each digested by a
// helper thread of its own, so a large file holds up only the files behind
// it in the order, not the helpers' work on them. With one helper the worker
// digests each file itself when it hands it on, exactly as a serial scan.
//
// Every helper reads its file with the digester and the scan's stop flag, so
// a stop ends each file under way within one view. The helpers are started
// as files come, and have all ended when the object goes.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "ops/FolderScan.h"
#include "win32/Handles.h"
#include "win32/SrwLock.h"

namespace korvane {

class TDigestAhead {
 public:
  TDigestAhead(unsigned Helpers, FileDigester Digest, const std::atomic<bool>& Stop);
  // Waits for every helper: each ends with the file it is on (within one
  // view once the stop flag is set); files not yet begun are dropped.
  ~TDigestAhead();
  TDigestAhead(const TDigestAhead&) = delete;
  TDigestAhead& operator=(const TDigestAhead&) = delete;

  // Files handed on and not yet taken back.
  size_t InFlight() const;
  bool Full() const { return InFlight() >= capacity_; }

  // Hands on one more file (only when not Full). With one helper it is
  // digested here and now.
  void Hand(std::wstring Path, const TTemplateNeeds& Needs);

  // True when the oldest file in flight has its digests.
  bool OldestDone() const;
  // The digests of the oldest file in flight, waiting for them; passes on
  // what its digester raised. Only when InFlight() is not 0.
  TFileChecksums TakeOldest();

 private:
  enum class TState { Waiting, Begun, Done };
  struct TFileWork {
    std::wstring Path;
    TTemplateNeeds Needs;
    TState State = TState::Waiting;
    TFileChecksums Result;
    std::exception_ptr Failure;
  };
  struct THelperStart {
    TDigestAhead* Pool;
  };
  static DWORD HelperBody(THelperStart& start) noexcept;

  // A helper's loop: the oldest file not yet begun, until the object goes.
  void Serve() noexcept;
  void Digest(TFileWork& work) noexcept;
  void StartHelperIfNeeded();

  const size_t capacity_;
  const FileDigester digest_;
  const std::atomic<bool>& stop_;

  mutable SrwLock lock_;
  CONDITION_VARIABLE workCame_ = CONDITION_VARIABLE_INIT;  // for the helpers
  CONDITION_VARIABLE workDone_ = CONDITION_VARIABLE_INIT;  // for the worker
  // The files in flight, oldest first; references stay valid while the
  // front is taken and the back added.
  std::deque<TFileWork> files_;
  bool closing_ = false;
  // Touched by the worker only; reserved in full, so that adding a started
  // helper never fails and loses its handle.
  std::vector<UniqueHandle> helpers_;
};

}  // namespace korvane
