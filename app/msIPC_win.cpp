#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "app/IpcSecurity.h"
#include "app/IpcWire.h"
#include "app/msIPC.h"
#include "win32/Handles.h"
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

// Handed from CreateIpcSink to the reader thread, which owns it from then on.
struct ReaderRecord {
  UniqueFileHandle Mailslot;
  bool WaitForHandler = false;
  TIpcHandler Handler;
  UniqueHandle Thread;  // the reader's own handle, open for the life of the process
};

// Handed from the reader to one dispatch thread, which owns it from then on.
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

DWORD IpcDataThread(DispatchRecord& record) noexcept {
  CallHandler(*record.Handler, record.Bytes.get(), record.Decision.PayloadSize, nullptr, 0);
  return 0;  // the message buffer goes with the record
}

DWORD IpcRequestThread(DispatchRecord& record) noexcept {
  const IpcMessage& message = record.Decision;
  const UniqueFileHandle replySlot(::CreateFileA(ReplyName(message.ReplyId).Text, GENERIC_WRITE,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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
          DWORD written = 0;
          return replySlot && ::WriteFile(replySlot.get(), data, replySize, &written, nullptr) &&
                 written == replySize;
        },
        [] { ::Sleep(kIpcReplyPauseMs); });
  }
  return 0;  // the buffers and the reply mailslot's handle go with their owners
}

// Hands one message that was read to a dispatch thread of its own.
void Dispatch(const ReaderRecord& reader, Buffer message, DWORD size) noexcept {
  const IpcMessage decision = ClassifyIpcMessage(message.get(), size);
  if (!IsDelivered(decision.Kind)) return;  // dropped: the buffer is freed
  std::unique_ptr<DispatchRecord> record(new (std::nothrow) DispatchRecord);
  if (!record) return;  // the message is lost
  record->Decision = decision;
  record->Bytes = std::move(message);
  record->Handler = &reader.Handler;
  const UniqueHandle thread =
      decision.Kind == IpcMessageKind::Request
          ? StartOwningThread<DispatchRecord, &IpcRequestThread>(std::move(record))
          : StartOwningThread<DispatchRecord, &IpcDataThread>(std::move(record));
  if (!thread) return;  // the record and the buffer are freed; the message is lost
  if (reader.WaitForHandler) ::WaitForSingleObject(thread.get(), INFINITE);
}

// The size of the next message, or false when none waits. Only the size is
// asked: the count is not reliable (Wine reports it as 0 while a 0-byte
// message, and whatever follows it, waits).
bool NextMessage(HANDLE mailslot, DWORD& size) noexcept {
  return ::GetMailslotInfo(mailslot, nullptr, &size, nullptr, nullptr) &&
         size != MAILSLOT_NO_MESSAGE;
}

// Reads every message that waits, each only once the mailslot has said it
// is there, so the reader never blocks on the mailslot.
void PollOnce(const ReaderRecord& reader) noexcept {
  const HANDLE mailslot = reader.Mailslot.get();
  DWORD size = 0;
  while (NextMessage(mailslot, size)) {
    Buffer message = AllocateZeroed(IpcMessageBufferSize(size));
    if (!message) return;  // no memory now: the message waits for the next pass
    // At least one byte is asked for, so that a 0-byte message is consumed
    // too (Wine leaves it in place for a read of 0 bytes, and fails the read
    // that consumes it with ERROR_BROKEN_PIPE). The spare zero bytes beyond
    // `size` are never written.
    DWORD read = 0;
    if (!::ReadFile(mailslot, message.get(), std::max<DWORD>(size, 1), &read, nullptr)) {
      return;  // that message is lost; the next pass goes on with the rest
    }
    if (read > 0) Dispatch(reader, std::move(message), read);
  }
}

DWORD IpcReaderThread(ReaderRecord& reader) noexcept {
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

  std::unique_ptr<ReaderRecord> record(new (std::nothrow) ReaderRecord);
  if (!record) return false;  // the mailslot is closed
  record->Mailslot = std::move(mailslot);
  record->WaitForHandler = waitForHandler;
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
  return true;
}

}  // namespace korvane
