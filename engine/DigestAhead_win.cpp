#include <algorithm>
#include <memory>
#include <utility>

#include "engine/DigestAhead.h"
#include "win32/SrwLock.h"
#include "win32/ThreadHandOff.h"

namespace korvane {

namespace {

using TLocked = SrwLock::Exclusive;

TDigestResult DigestRequestedOnce(const TDigestRequest& request, const std::atomic<bool>& stop,
                                  const TDigestLoan& loan) {
  return DigestRequested(request, stop, loan);
}

}  // namespace

// One helper digests on the owner's thread, so one file is in flight; more
// keep twice their number in flight.
TDigestAhead::TDigestAhead(unsigned Helpers, TFileDigester Digest, const std::atomic<bool>& Stop,
                           std::atomic<uint64_t>* Fed, TDigestSizes* Sizes)
    : helperBound_(std::max(Helpers, 1u)),
      capacity_(helperBound_ > 1 ? 2 * helperBound_ : 1),
      digest_(Digest != nullptr ? Digest : &DigestRequestedOnce),
      lendsCrew_(Digest == nullptr),
      stop_(Stop),
      fed_(Fed),
      sizes_(Sizes),
      processors_(CrewThread::Processors()),
      crew_(0) {
  helpers_.reserve(helperBound_ > 1 ? helperBound_ : 0);
}

TDigestAhead::~TDigestAhead() {
  {
    const TLocked hold(lock_);
    closing_ = true;
  }
  ::WakeAllConditionVariable(&workCame_);
  // A helper refers to this object until it returns.
  for (const UniqueHandle& helper : helpers_) ::WaitForSingleObject(helper.get(), INFINITE);
}

size_t TDigestAhead::InFlight() const {
  const TLocked hold(lock_);
  return files_.size();
}

void TDigestAhead::Hand(TDigestRequest Request) {
  TFileWork* work = nullptr;
  {
    const TLocked hold(lock_);
    work = &files_.emplace_back();
    work->Request = std::move(Request);
  }
  if (helperBound_ > 1) StartHelperIfNeeded();
  if (!helpers_.empty()) {
    ::WakeConditionVariable(&workCame_);
    return;
  }
  // One helper, or none could be started: the worker digests it now.
  Digest(*work, workerBuffer_, nullptr);
  const TLocked hold(lock_);
  work->State = TState::Done;
}

void TDigestAhead::StartHelperIfNeeded() {
  // One helper per file in flight, up to the bound: a helper that is free
  // takes the next file itself.
  if (helpers_.size() >= helperBound_ || helpers_.size() >= InFlight()) return;
  UniqueHandle helper = StartOwningThread<THelperStart, &TDigestAhead::HelperBody>(
      std::make_unique<THelperStart>(THelperStart{this}));
  if (helper) helpers_.push_back(std::move(helper));
}

bool TDigestAhead::OldestDone() const {
  const TLocked hold(lock_);
  return !files_.empty() && files_.front().State == TState::Done;
}

TDigestResult TDigestAhead::TakeOldest() {
  TDigestResult result;
  std::exception_ptr failure;
  {
    const TLocked hold(lock_);
    while (files_.front().State != TState::Done) {
      hold.Wait(workDone_);
    }
    result = std::move(files_.front().Result);
    failure = files_.front().Failure;
    files_.pop_front();
  }
  if (failure) std::rethrow_exception(failure);
  return result;
}

DWORD TDigestAhead::HelperBody(THelperStart& start) noexcept {
  start.Pool->Serve();
  return 0;
}

// While the crew is lent, the files begun beside it leave its threads their
// processors; otherwise the helpers are bounded by their own number.
bool TDigestAhead::MayBegin() const {
  return crewThreads_ == 0 || ForcedDigestGroups() != 0 || begun_ + crewThreads_ < processors_;
}

// Only the engine's own digester takes a crew; it never waits on another
// file.
DigestCrew* TDigestAhead::TakeCrew() {
  if (!lendsCrew_ || crewThreads_ != 0 || files_.size() >= helperBound_) {
    return nullptr;
  }
  const size_t free = ForcedDigestGroups() != 0 ? crew_.MostHelpers()
                      : processors_ > begun_    ? processors_ - begun_
                                                : 0;
  crewThreads_ = std::min(free, crew_.MostHelpers());
  if (crewThreads_ == 0) return nullptr;
  crew_.Allow(crewThreads_);
  return &crew_;
}

void TDigestAhead::Serve() noexcept {
  FileReadBuffer buffer;
  const auto waiting = [this] {
    return std::find_if(files_.begin(), files_.end(),
                        [](const TFileWork& work) { return work.State == TState::Waiting; });
  };
  for (;;) {
    TFileWork* work = nullptr;
    DigestCrew* crew = nullptr;
    {
      const TLocked hold(lock_);
      auto next = waiting();
      while (!closing_ && (next == files_.end() || !MayBegin())) {
        hold.Wait(workCame_);
        next = waiting();
      }
      if (closing_) return;
      work = &*next;
      work->State = TState::Begun;
      ++begun_;
      crew = TakeCrew();
    }
    Digest(*work, buffer, crew);
    bool freed = false;
    {
      const TLocked hold(lock_);
      work->State = TState::Done;
      freed = begun_ + crewThreads_ >= processors_;
      --begun_;
      if (crew != nullptr) crewThreads_ = 0;
    }
    ::WakeAllConditionVariable(&workDone_);
    // A helper held back by the processors may begin its file now.
    if (freed) ::WakeAllConditionVariable(&workCame_);
  }
}

TDigestResult TDigestAhead::DigestHere(const TDigestRequest& Request) {
  return digest_(Request, stop_, TDigestLoan{&workerBuffer_, nullptr, fed_, sizes_});
}

void TDigestAhead::Digest(TFileWork& work, FileReadBuffer& buffer, DigestCrew* crew) noexcept {
  try {
    work.Result = digest_(work.Request, stop_, TDigestLoan{&buffer, crew, fed_, sizes_});
  } catch (...) {
    work.Failure = std::current_exception();
  }
}

}  // namespace korvane
