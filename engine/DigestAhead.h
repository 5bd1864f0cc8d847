// The ordered pool of digest helpers: its owner (the folder scan's worker,
// the check's runner) hands on one request per file, in its own order, and
// takes the results back in that same order. Up to `Helpers` files are digested at once, each by a
// helper thread of its own, and twice as many may be in flight, so that a large file at the head of
// the order leaves no helper idle while its line waits. With one helper the worker digests each
// file itself when it hands it on, exactly as a serial scan.
//
// Each helper, and the worker, has a read buffer of its own (FileDigest.h),
// lent to the digester for the small files it reads. While fewer
// files than helpers are in flight (a large file late in a scan), the helper
// that begins one also gets the object's digest crew (DigestCrew.h), so that
// the file's kinds are spread over the idle processors; the files begun and
// the crew's threads together never exceed the processors.
//
// Every helper reads its file with the digester and the scan's stop flag, so
// a stop ends each file under way within one view. The helpers are started
// as files come, and have all ended when the object goes.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/DigestRequest.h"
#include "hash/DigestCrew.h"
#include "hash/FileDigest.h"
#include "win32/Handles.h"
#include "win32/SrwLock.h"

namespace korvane {

class TDigestAhead {
 public:
  // `Digest` null: the engine's own (DigestRequested), which is also lent
  // the crew; another digester is lent buffers only. `Fed` and `Sizes`,
  // when given, are lent to every call of the digester (TDigestLoan).
  TDigestAhead(unsigned Helpers, TFileDigester Digest, const std::atomic<bool>& Stop,
               std::atomic<uint64_t>* Fed = nullptr, TDigestSizes* Sizes = nullptr);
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
  void Hand(TDigestRequest Request);

  // Digests one file on the calling thread (the owner's) with the digester
  // and the stop flag of the helpers.
  TDigestResult DigestHere(const TDigestRequest& Request);

  // True when the oldest file in flight has its digests.
  bool OldestDone() const;
  // The digests of the oldest file in flight, waiting for them; passes on
  // what its digester raised. Only when InFlight() is not 0.
  TDigestResult TakeOldest();

 private:
  enum class TState { Waiting, Begun, Done };
  struct TFileWork {
    TDigestRequest Request;
    TState State = TState::Waiting;
    TDigestResult Result;
    std::exception_ptr Failure;
  };
  struct THelperStart {
    TDigestAhead* Pool;
  };
  static DWORD HelperBody(THelperStart& start) noexcept;

  // A helper's loop: the oldest file not yet begun, until the object goes.
  void Serve() noexcept;
  void Digest(TFileWork& work, FileReadBuffer& buffer, DigestCrew* crew) noexcept;
  // Under the lock: whether a helper may begin one more file now.
  bool MayBegin() const;
  // Under the lock: the crew for a file being begun, when it may have it.
  DigestCrew* TakeCrew();
  void StartHelperIfNeeded();

  const size_t helperBound_;
  const size_t capacity_;  // files in flight
  const TFileDigester digest_;
  const bool lendsCrew_;
  const std::atomic<bool>& stop_;
  std::atomic<uint64_t>* const fed_;
  TDigestSizes* const sizes_;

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
  FileReadBuffer workerBuffer_;  // touched by the worker only
  // Shared by the helpers, one file at a time; under the lock.
  const unsigned processors_;
  DigestCrew crew_;
  size_t crewThreads_ = 0;  // lent out now
  size_t begun_ = 0;        // files being digested
};

}  // namespace korvane
