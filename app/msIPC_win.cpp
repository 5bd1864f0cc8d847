#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "app/IpcSecurity.h"
#include "app/msIPC.h"
#include "win32/Handles.h"
#include "win32/IpcWire.h"
#include "win32/RunningSignal.h"
#include "win32/SrwLock.h"
#include "win32/ThreadHandOff.h"

namespace korvane {
namespace {

using Buffer = std::unique_ptr<std::byte[]>;

// Fresh zero-filled memory, or null; never throws.
Buffer AllocateZeroed(uint64_t size) noexcept {
  if (size == 0 || size > SIZE_MAX) return nullptr;
  return Buffer(new (std::nothrow) std::byte[static_cast<size_t>(size)]());
}

// A mailslot name, zero-terminated, in storage of its own.
struct MailslotName {
  char Text[kIpcMaxNameLength + 1] = {};
};

MailslotName MakeName(std::string_view name) noexcept {
  MailslotName out;
  size_t length = 0;
  for (std::string_view part : {kIpcNamePrefix, name}) {
    const size_t take = std::min(part.size(), kIpcMaxNameLength - length);
    std::memcpy(out.Text + length, part.data(), take);
    length += take;
  }
  return out;
}

MailslotName ReplyName(int32_t replyId) noexcept {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, replyId).ptr;
  return MakeName(std::string_view(digits, static_cast<size_t>(end - digits)));
}

// Handed from the reader to the dispatch pool, and by the pool to the thread
// that takes it, which frees it once the handler has returned.
struct DispatchRecord {
  IpcMessage Decision;
  Buffer Bytes;  // the message, zero-filled beyond its end
  // The reader's handler, which lives as long as the reader: for ever.
  const TIpcHandler* Handler = nullptr;
};

void CallHandler(const TIpcHandler& handler, const void* payload, uint32_t payloadSize, void* reply,
                 uint32_t replySize) noexcept {
  try {
    handler(payload, payloadSize, reply, replySize);
  } catch (...) {
    // A handler's failure ends that message only.
  }
}

void HandleData(const DispatchRecord& record) noexcept {
  CallHandler(*record.Handler, record.Bytes.get(), record.Decision.PayloadSize, nullptr, 0);
}

// One attempt to write the reply. A reply mailslot whose reader lets its
// messages pile up may hold the write (Wine does): the attempt is given up
// after a while, so that a sender who reads no replies cannot hold a
// dispatch thread, and with it the messages of other senders.
bool WriteReply(HANDLE slot, HANDLE written, const void* data, DWORD size) noexcept {
  OVERLAPPED overlapped{};
  overlapped.hEvent = written;
  DWORD done = 0;
  if (!::WriteFile(slot, data, size, nullptr, &overlapped)) {
    if (::GetLastError() != ERROR_IO_PENDING) return false;
    if (::WaitForSingleObject(written, kIpcReplyWriteWaitMs) != WAIT_OBJECT_0) {
      ::CancelIoEx(slot, &overlapped);
    }
  }
  return ::GetOverlappedResult(slot, &overlapped, &done, TRUE) && done == size;
}

void HandleRequest(const DispatchRecord& record) noexcept {
  const IpcMessage& message = record.Decision;
  const UniqueFileHandle replySlot(::CreateFileA(
      ReplyName(message.ReplyId).Text, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
  const UniqueHandle written(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // A reply too large to send, or to allocate, is not sent; the handler still
  // gets the payload.
  bool sendReply = message.SendReply;
  Buffer reply;
  if (sendReply && message.ReplySize > 0) {
    reply = AllocateZeroed(message.ReplySize);
    sendReply = reply != nullptr;
  }
  const uint32_t replySize = sendReply ? message.ReplySize : 0;
  CallHandler(*record.Handler, record.Bytes.get() + message.PayloadOffset, message.PayloadSize,
              reply.get(), replySize);
  if (sendReply) {
    std::byte none{};
    const void* data = reply ? static_cast<const void*>(reply.get()) : &none;
    AttemptWithPauses(
        kIpcReplyAttempts,
        [&] {
          return replySlot && written &&
                 WriteReply(replySlot.get(), written.get(), data, replySize);
        },
        [] { ::Sleep(kIpcReplyPauseMs); });
  }
}

// One message, then its record and buffers are freed.
void Handle(std::unique_ptr<DispatchRecord> record) noexcept {
  if (record->Decision.Kind == IpcMessageKind::Request) {
    HandleRequest(*record);
  } else {
    HandleData(*record);
  }
}

// The threads that call the handler: at most `places` messages are read and
// not yet handled at any time, one per place, and as many threads as
// messages that wait for one are started, up to that number; a thread then
// stays and takes the next message. The reader takes a place before it
// reads a message, so that messages beyond that wait unread in the mailslot
// itself: memory and threads stay bounded whatever a sender writes, and
// nothing that was read is ever dropped.
class DispatchPool {
 public:
  // Threads reserve this much stack, not the process's default.
  static constexpr SIZE_T kStackReservation = 256 * 1024;

  // Throws std::bad_alloc.
  explicit DispatchPool(size_t places) : places_(places) { queue_.resize(places); }
  DispatchPool(const DispatchPool&) = delete;
  DispatchPool& operator=(const DispatchPool&) = delete;

  // Blocks until a place is free and takes it.
  void TakePlace() noexcept {
    const Locked locked(lock_);
    while (taken_ >= places_) locked.Wait(placeFreed_);
    ++taken_;
  }

  // Gives back a place: its message needed no handler, or its handler has
  // returned.
  void GivePlace() noexcept {
    {
      const Locked locked(lock_);
      --taken_;
    }
    ::WakeConditionVariable(&placeFreed_);
  }

  // Hands a message to a thread, for a place taken before. When no thread
  // exists and none can be started, the message is handled here and now.
  void Hand(std::unique_ptr<DispatchRecord> record) noexcept {
    bool handleHere = false;
    {
      const Locked locked(lock_);
      queue_[(head_ + count_) % places_] = std::move(record);
      ++count_;
      if (count_ > idle_ && threads_ < places_) {
        if (StartThread()) {
          ++threads_;
        } else {
          handleHere = threads_ == 0;
        }
      }
      if (handleHere) record = Pop();
    }
    if (handleHere) {
      Handle(std::move(record));
      GivePlace();
      return;
    }
    ::WakeConditionVariable(&messageWaits_);
  }

 private:
  using Locked = SrwLock::Exclusive;

  // Under the lock. Returns once the new thread runs.
  bool StartThread() noexcept {
    const UniqueHandle thread(::CreateThread(nullptr, kStackReservation, &Serve, this,
                                             STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread) return false;
    running_.WaitFor(thread.get());
    return true;  // it runs on without its handle
  }

  // Under the lock, with count_ > 0.
  std::unique_ptr<DispatchRecord> Pop() noexcept {
    std::unique_ptr<DispatchRecord> record = std::move(queue_[head_]);
    head_ = (head_ + 1) % places_;
    --count_;
    return record;
  }

  static DWORD WINAPI Serve(void* parameter) noexcept {
    auto& pool = *static_cast<DispatchPool*>(parameter);
    pool.running_.Tell();
    for (;;) {
      std::unique_ptr<DispatchRecord> record;
      {
        const Locked locked(pool.lock_);
        ++pool.idle_;
        while (pool.count_ == 0) {
          locked.Wait(pool.messageWaits_);
        }
        --pool.idle_;
        record = pool.Pop();
      }
      Handle(std::move(record));
      pool.GivePlace();
    }
  }

  const size_t places_;
  SrwLock lock_;
  CONDITION_VARIABLE placeFreed_ = CONDITION_VARIABLE_INIT;
  CONDITION_VARIABLE messageWaits_ = CONDITION_VARIABLE_INIT;
  size_t taken_ = 0;
  // Messages read and not yet taken by a thread, oldest at head_.
  std::vector<std::unique_ptr<DispatchRecord>> queue_;
  size_t head_ = 0;
  size_t count_ = 0;
  size_t threads_ = 0;
  size_t idle_ = 0;  // threads waiting for a message
  const TRunningSignal running_;
};

// Handed from CreateIpcSink to the reader thread, which owns it from then on.
struct ReaderRecord {
  explicit ReaderRecord(size_t places) : Pool(places) {}

  UniqueFileHandle Mailslot;
  TIpcHandler Handler;
  DispatchPool Pool;
  UniqueHandle Thread;  // the reader's own handle, open for the life of the process
  const TRunningSignal Running;
};

// The size of the next message, or false when none waits. Only the size is
// asked: the count is not reliable (Wine reports it as 0 while a 0-byte
// message, and whatever follows it, waits).
bool NextMessage(HANDLE mailslot, DWORD& size) noexcept {
  return ::GetMailslotInfo(mailslot, nullptr, &size, nullptr, nullptr) &&
         size != MAILSLOT_NO_MESSAGE;
}

// Reads every message that waits, each only once the mailslot has said it
// is there and a place in the pool is free, so the reader never blocks on
// the mailslot, and a message it has read always reaches a handler.
void PollOnce(ReaderRecord& reader) noexcept {
  const HANDLE mailslot = reader.Mailslot.get();
  DWORD size = 0;
  while (NextMessage(mailslot, size)) {
    reader.Pool.TakePlace();
    // Everything the message needs is had before it is read; without it the
    // message waits in the mailslot for the next pass.
    std::unique_ptr<DispatchRecord> record(new (std::nothrow) DispatchRecord);
    Buffer message = AllocateZeroed(IpcMessageBufferSize(size));
    if (!record || !message) {
      reader.Pool.GivePlace();
      return;
    }
    // At least one byte is asked for, so that a 0-byte message is consumed
    // too (Wine leaves it in place for a read of 0 bytes, and fails the read
    // that consumes it with ERROR_BROKEN_PIPE). The spare zero bytes beyond
    // `size` are never written.
    DWORD read = 0;
    const bool ok = ::ReadFile(mailslot, message.get(), std::max<DWORD>(size, 1), &read, nullptr);
    const IpcMessage decision = ClassifyIpcMessage(message.get(), ok ? read : 0);
    if (!IsDelivered(decision.Kind)) {
      // Empty, cut short, or not read: nothing to hand on.
      reader.Pool.GivePlace();
      if (!ok) return;  // the next pass goes on with the rest
      continue;
    }
    record->Decision = decision;
    record->Bytes = std::move(message);
    record->Handler = &reader.Handler;
    reader.Pool.Hand(std::move(record));
  }
}

DWORD IpcReaderThread(ReaderRecord& reader) noexcept {
  reader.Running.Tell();
  for (;;) {
    PollOnce(reader);
    ::Sleep(1);
  }
}

}  // namespace

bool CreateIpcSink(std::string_view name, TIpcHandler handler, bool waitForHandler,
                   int32_t largestMessageSize) {
  if (!handler) return false;
  UserOnlySecurity security;
  if (!security.Build(kIpcMailslotAccess)) return false;
  const DWORD largest = largestMessageSize < 0 ? 0 : static_cast<DWORD>(largestMessageSize);
  UniqueFileHandle mailslot(::CreateMailslotA(MakeName(name).Text, largest, MAILSLOT_WAIT_FOREVER,
                                              security.Attributes()));
  if (!mailslot) return false;  // the name is taken: another instance runs

  std::unique_ptr<ReaderRecord> record;
  try {
    // Waiting for each handler is a pool of one place.
    record = std::make_unique<ReaderRecord>(waitForHandler ? 1 : kIpcDispatchThreads);
  } catch (const std::bad_alloc&) {
    return false;  // the mailslot is closed
  }
  record->Mailslot = std::move(mailslot);
  record->Handler = std::move(handler);
  // Started suspended, so that the record holds the thread's own handle
  // before the thread first looks at it.
  ReaderRecord& reader = *record;
  UniqueHandle thread = StartOwningThread<ReaderRecord, &IpcReaderThread>(
      std::move(record), [](LPTHREAD_START_ROUTINE entry, void* parameter) {
        return ::CreateThread(nullptr, 0, entry, parameter, CREATE_SUSPENDED, nullptr);
      });
  if (!thread) return false;  // the record was freed and closed the mailslot
  const HANDLE started = thread.get();
  reader.Thread = std::move(thread);
  if (::ResumeThread(started) == static_cast<DWORD>(-1)) {
    // It never ran: the record is taken back and freed here.
    ::TerminateThread(started, 0);
    ::WaitForSingleObject(started, INFINITE);
    const std::unique_ptr<ReaderRecord> reclaimed(&reader);
    return false;
  }
  // The reader never ends, so its record stays.
  reader.Running.WaitFor(started);
  return true;
}

}  // namespace korvane
