// A slim reader/writer lock and the guards that hold it for one scope.
#pragma once

#ifdef _WIN32
#include <windows.h>

namespace korvane {

class SrwLock {
 public:
  SrwLock() = default;
  SrwLock(const SrwLock&) = delete;
  SrwLock& operator=(const SrwLock&) = delete;

  // Held alone, for writing.
  class Exclusive {
   public:
    explicit Exclusive(SrwLock& lock) noexcept : lock_(lock) {
      ::AcquireSRWLockExclusive(&lock_.lock_);
    }
    ~Exclusive() { ::ReleaseSRWLockExclusive(&lock_.lock_); }
    Exclusive(const Exclusive&) = delete;
    Exclusive& operator=(const Exclusive&) = delete;

    // Lets the lock go while it sleeps until `changed` is woken or `ms`
    // have passed, and holds it again before it returns. False when the
    // time passed first.
    bool Wait(CONDITION_VARIABLE& changed, DWORD ms = INFINITE) const noexcept {
      return ::SleepConditionVariableSRW(&changed, &lock_.lock_, ms, 0) != 0;
    }

   private:
    SrwLock& lock_;
  };

  // Held with other readers.
  class Shared {
   public:
    explicit Shared(SrwLock& lock) noexcept : lock_(lock) { ::AcquireSRWLockShared(&lock_.lock_); }
    ~Shared() { ::ReleaseSRWLockShared(&lock_.lock_); }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

   private:
    SrwLock& lock_;
  };

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace korvane
#else
#include <mutex>

namespace korvane {

// The native build's twin, for the portable code that only holds the lock
// (no waits on a condition).
class SrwLock {
 public:
  SrwLock() = default;
  SrwLock(const SrwLock&) = delete;
  SrwLock& operator=(const SrwLock&) = delete;

  class Exclusive {
   public:
    explicit Exclusive(SrwLock& lock) noexcept : hold_(lock.lock_) {}

   private:
    std::lock_guard<std::mutex> hold_;
  };
  using Shared = Exclusive;

 private:
  std::mutex lock_;
};

}  // namespace korvane
#endif
