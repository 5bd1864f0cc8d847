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
#endif
