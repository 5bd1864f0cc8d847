// What the mailslot tests share: names of their own, a sender, a reply
// mailslot to read, and a handler that records its calls.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/msIPC.h"
#include "tests/common/ipc_messages.h"
#include "win32/Handles.h"

namespace ipctest {

// Generous bounds for waits that end as soon as what they wait for happens.
inline constexpr DWORD kPatienceMs = 20000;

// A name no other test process uses: tests run in parallel.
inline std::string UniqueName() {
  static int counter = 0;
  return "Test" + std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(++counter);
}

// A reply id no other test process uses.
inline int32_t UniqueReplyId() {
  static int counter = 0;
  return static_cast<int32_t>(::GetCurrentProcessId() * 100 + ++counter);
}

inline std::string FullName(const std::string& name) {
  return std::string(korvane::kIpcNamePrefix) + name;
}

// Writes each message as one write, as a sender does.
inline void Send(const std::string& name, const std::vector<Bytes>& messages) {
  const korvane::UniqueFileHandle slot(
      ::CreateFileA(FullName(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(slot) << "cannot open " << name << ": " << ::GetLastError();
  for (const Bytes& message : messages) {
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(slot.get(), message.data(), static_cast<DWORD>(message.size()),
                            &written, nullptr));
    ASSERT_EQ(written, message.size());
  }
}

// A mailslot the test reads replies from, under the sink's prefix.
class ReplySlot {
 public:
  explicit ReplySlot(int32_t id)
      : slot_(::CreateMailslotA(FullName(std::to_string(id)).c_str(), 0, kPatienceMs, nullptr)) {}
  bool Valid() const { return static_cast<bool>(slot_); }

  // True while no message waits.
  bool Empty() const {
    DWORD next = 0;
    return ::GetMailslotInfo(slot_.get(), nullptr, &next, nullptr, nullptr) &&
           next == MAILSLOT_NO_MESSAGE;
  }

  // The next message; waits up to kPatienceMs for it. False on timeout.
  bool Read(Bytes& message) const {
    message.assign(1 << 20, 0);
    DWORD read = 0;
    if (!::ReadFile(slot_.get(), message.data(), static_cast<DWORD>(message.size()), &read,
                    nullptr)) {
      return false;
    }
    message.resize(read);
    return true;
  }

 private:
  korvane::UniqueFileHandle slot_;
};

// One call of the handler as it saw it.
struct Call {
  Bytes Payload;
  Bytes Spare;  // the two bytes beyond the payload
  bool HasReply = false;
  uint32_t ReplySize = 0;
  bool ReplyZeroed = false;
  DWORD Thread = 0;
};

// Records every call of the handler it makes. Shared with the sink's
// handler, which outlives the test (the sink is never closed).
class Recorder {
 public:
  // Runs in each call after it is recorded, e.g. to block or fill the reply.
  std::function<void(const Call&, void* reply)> During;

  korvane::TIpcHandler Handler(const std::shared_ptr<Recorder>& self) {
    return [self](const void* payload, uint32_t size, void* reply, uint32_t replySize) {
      self->Record(payload, size, reply, replySize);
    };
  }

  // Waits until at least `count` calls have returned.
  bool WaitForCalls(size_t count) {
    return WaitUntil([&] { return finished_ >= count; });
  }
  // Waits until at least `count` calls have started.
  bool WaitForStarted(size_t count) {
    return WaitUntil([&] { return calls_.size() >= count; });
  }

  std::vector<Call> Calls() {
    ::AcquireSRWLockExclusive(&lock_);
    std::vector<Call> copy = calls_;
    ::ReleaseSRWLockExclusive(&lock_);
    return copy;
  }

  // The most handlers seen running at one time.
  int MostAtOnce() {
    ::AcquireSRWLockExclusive(&lock_);
    const int most = mostAtOnce_;
    ::ReleaseSRWLockExclusive(&lock_);
    return most;
  }

  // The number of handlers that have started (for barriers in During).
  size_t Started() {
    ::AcquireSRWLockExclusive(&lock_);
    const size_t started = calls_.size();
    ::ReleaseSRWLockExclusive(&lock_);
    return started;
  }

 private:
  bool WaitUntil(const std::function<bool()>& ready) {
    const DWORD start = ::GetTickCount();
    ::AcquireSRWLockExclusive(&lock_);
    while (!ready()) {
      const DWORD spent = ::GetTickCount() - start;
      if (spent >= kPatienceMs ||
          !::SleepConditionVariableSRW(&changed_, &lock_, kPatienceMs - spent, 0)) {
        break;
      }
    }
    const bool done = ready();
    ::ReleaseSRWLockExclusive(&lock_);
    return done;
  }

  void Record(const void* payload, uint32_t size, void* reply, uint32_t replySize) {
    Call call;
    const auto* bytes = static_cast<const uint8_t*>(payload);
    call.Payload.assign(bytes, bytes + size);
    call.Spare.assign(bytes + size, bytes + size + 2);
    call.HasReply = reply != nullptr;
    call.ReplySize = replySize;
    call.ReplyZeroed = true;
    for (uint32_t i = 0; i < replySize; ++i) {
      if (static_cast<const uint8_t*>(reply)[i] != 0) call.ReplyZeroed = false;
    }
    call.Thread = ::GetCurrentThreadId();
    ::AcquireSRWLockExclusive(&lock_);
    calls_.push_back(call);
    mostAtOnce_ = std::max(mostAtOnce_, ++running_);
    ::ReleaseSRWLockExclusive(&lock_);
    ::WakeAllConditionVariable(&changed_);
    if (During) During(call, reply);
    ::AcquireSRWLockExclusive(&lock_);
    --running_;
    ++finished_;
    ::ReleaseSRWLockExclusive(&lock_);
    ::WakeAllConditionVariable(&changed_);
  }

  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
  std::vector<Call> calls_;
  size_t finished_ = 0;
  int running_ = 0;
  int mostAtOnce_ = 0;
};

// A sink of its own name with a recording handler.
struct RecordedSink {
  std::string Name = UniqueName();
  std::shared_ptr<Recorder> Log = std::make_shared<Recorder>();

  bool Create(bool waitForHandler) {
    return korvane::CreateIpcSink(Name, Log->Handler(Log), waitForHandler, -1);
  }
};

}  // namespace ipctest
