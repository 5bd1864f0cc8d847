// What the mailslot sink makes of one message, decided from its bytes alone,
// and the other small rules of its wire format. Nothing here touches the
// platform, so every rule is tested natively and fuzzed.
//
// A message, all numbers little-endian:
//   bytes 0-3    magic: IpcRequestMagic marks a request
//   bytes 4-7    ReplySize (request only): size of the reply to send back
//   bytes 8-11   ReplyId (request only): names the sender's reply mailslot
//   bytes 12-23  unused (request only)
//   bytes 24-    payload (request only)
// Any other message is plain data: all of it is payload. The program's
// mailslot and the prefix of every reply mailslot are named in
// win32/ProgramNames.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "win32/FunctionRef.h"

namespace korvane {

inline constexpr uint32_t IpcRequestMagic = 4919;  // 0x1337
inline constexpr uint32_t kIpcRequestHeaderSize = 24;

// The largest reply the sink sends. A request that asks for more still
// reaches its handler, without a reply buffer, and gets no reply: no peer
// needs that much, the program's own handler never fills the buffer, and a
// reply of several hundred kilobytes would block the sink's writer until the
// sender reads it.
inline constexpr uint32_t kIpcMaxReplySize = 64 * 1024;

// A reply that cannot be written is tried this often, with a pause between
// two attempts.
inline constexpr int kIpcReplyAttempts = 5;
inline constexpr unsigned kIpcReplyPauseMs = 5;
// An attempt whose write the reply mailslot has not taken within this time
// has failed.
inline constexpr unsigned kIpcReplyWriteWaitMs = 50;

enum class IpcMessageKind {
  Empty,             // 0 bytes: dropped
  Plain,             // the whole message is the payload
  Request,           // header, then payload; wants a reply
  TruncatedRequest,  // starts with the magic but is shorter than the header:
                     // dropped
};

struct IpcMessage {
  IpcMessageKind Kind = IpcMessageKind::Empty;
  // Where the payload lies within the message; both 0 for a dropped message.
  uint32_t PayloadOffset = 0;
  uint32_t PayloadSize = 0;
  // Request only: as the header states them.
  uint32_t ReplySize = 0;
  int32_t ReplyId = 0;
  // Request only: the reply is within kIpcMaxReplySize and is to be sent.
  bool SendReply = false;
};

// Decides what a message of `size` bytes at `data` is. Reads no byte at or
// beyond data + size.
IpcMessage ClassifyIpcMessage(const void* data, uint32_t size) noexcept;

// True when a message of that kind reaches a handler.
constexpr bool IsDelivered(IpcMessageKind kind) noexcept {
  return kind == IpcMessageKind::Plain || kind == IpcMessageKind::Request;
}

// The size of the zero-filled buffer that a message of `messageSize` bytes is
// read into: rounded up to whole UTF-16 characters, plus one zero character,
// so that a payload read as UTF-16 text always ends in a whole zero
// character, whatever the message's length. 64-bit so that it cannot wrap
// for any 32-bit message size.
constexpr uint64_t IpcMessageBufferSize(uint32_t messageSize) noexcept {
  return (static_cast<uint64_t>(messageSize) + 1) / 2 * 2 + 2;
}

// The number of UTF-16 code units of the text at the start of a payload: the
// units before the first zero unit, counting only whole units within
// `payloadSize` bytes (an odd last byte is no character).
uint32_t IpcPathLength(const void* payload, uint32_t payloadSize) noexcept;

// The message that hands a path to the program (the Explorer library's,
// and any other sender's): the path as UTF-16 little-endian text followed by
// one zero character, nothing else; a plain message.
std::vector<unsigned char> IpcPathMessage(std::wstring_view path);

// A path message may ask for more than the file's digests: its text then
// begins with kIpcRequestMark, the request's word and kIpcPathMark, and the
// path follows. No path begins with U+0001 (control characters are no part
// of a file name), so every plain path stays what it was; a receiver that
// knows no requests takes such a text for a file that does not exist.
inline constexpr wchar_t kIpcRequestMark = 0x0001;
inline constexpr wchar_t kIpcPathMark = 0x0002;
// The request to open a checksum file in the Check checksums window.
inline constexpr std::wstring_view kIpcCheckWord = L"check";

enum class IpcPathRequest {
  Hash,     // a plain path: the file's digests
  Check,    // the path of a checksum file to check (may be empty)
  Unknown,  // a request of a word this program does not know: ignored
};

struct IpcPathText {
  IpcPathRequest Request = IpcPathRequest::Hash;
  std::wstring_view Path;  // within the text read
};

// What the text of a path message (up to its first zero character) asks.
IpcPathText ReadIpcPathText(std::wstring_view text) noexcept;

// The message that asks the program to open the checksum file `path` in its
// Check checksums window: the request's text as UTF-16 little-endian text
// followed by one zero character; a plain message.
std::vector<unsigned char> IpcCheckMessage(std::wstring_view path);

// Up to `attempts` calls of `attempt` until one returns true, with one call
// of `pause` between two attempts (never before the first or after the
// last). True when an attempt succeeded.
bool AttemptWithPauses(int attempts, FunctionRef<bool()> attempt, FunctionRef<void()> pause);

}  // namespace korvane
