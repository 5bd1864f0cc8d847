#include <algorithm>
#include <memory>
#include <utility>

#include "ops/DigestAhead.h"
#include "win32/SrwLock.h"
#include "win32/ThreadHandOff.h"

namespace korvane {

namespace {

using TLocked = SrwLock::Exclusive;

}  // namespace

TDigestAhead::TDigestAhead(unsigned Helpers, FileDigester Digest, const std::atomic<bool>& Stop)
    : capacity_(std::max(Helpers, 1u)), digest_(Digest), stop_(Stop) {
  helpers_.reserve(capacity_ > 1 ? capacity_ : 0);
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

void TDigestAhead::Hand(std::wstring Path, const TTemplateNeeds& Needs) {
  TFileWork* work = nullptr;
  {
    const TLocked hold(lock_);
    work = &files_.emplace_back();
    work->Path = std::move(Path);
    work->Needs = Needs;
  }
  if (capacity_ > 1) StartHelperIfNeeded();
  if (!helpers_.empty()) {
    ::WakeConditionVariable(&workCame_);
    return;
  }
  // One helper, or none could be started: the worker digests it now.
  Digest(*work);
  const TLocked hold(lock_);
  work->State = TState::Done;
}

void TDigestAhead::StartHelperIfNeeded() {
  // One helper per file in flight, up to the bound: a helper that is free
  // takes the next file itself.
  if (helpers_.size() >= capacity_ || helpers_.size() >= InFlight()) return;
  UniqueHandle helper = StartOwningThread<THelperStart, &TDigestAhead::HelperBody>(
      std::make_unique<THelperStart>(THelperStart{this}));
  if (helper) helpers_.push_back(std::move(helper));
}

bool TDigestAhead::OldestDone() const {
  const TLocked hold(lock_);
  return !files_.empty() && files_.front().State == TState::Done;
}

TFileChecksums TDigestAhead::TakeOldest() {
  TFileChecksums result;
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

void TDigestAhead::Serve() noexcept {
  const auto waiting = [this] {
    return std::find_if(files_.begin(), files_.end(),
                        [](const TFileWork& work) { return work.State == TState::Waiting; });
  };
  for (;;) {
    TFileWork* work = nullptr;
    {
      const TLocked hold(lock_);
      auto next = waiting();
      while (!closing_ && next == files_.end()) {
        hold.Wait(workCame_);
        next = waiting();
      }
      if (closing_) return;
      work = &*next;
      work->State = TState::Begun;
    }
    Digest(*work);
    {
      const TLocked hold(lock_);
      work->State = TState::Done;
    }
    ::WakeAllConditionVariable(&workDone_);
  }
}

void TDigestAhead::Digest(TFileWork& work) noexcept {
  try {
    work.Result = digest_(work.Path, work.Needs, stop_);
  } catch (...) {
    work.Failure = std::current_exception();
  }
}

}  // namespace korvane
