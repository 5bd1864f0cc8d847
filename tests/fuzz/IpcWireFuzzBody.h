// One input for the wire-format rules: checks every promise of win32/IpcWire.h
// on an arbitrary message held in a buffer of exactly its size, so that a
// sanitizer catches any read beyond the message. Shared by the libFuzzer
// target and the deterministic native test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "win32/IpcWire.h"

namespace korvane::fuzz {

// A copy of the bytes in a heap block of exactly that size.
inline std::unique_ptr<unsigned char[]> ExactCopy(const uint8_t* data, size_t size) {
  std::unique_ptr<unsigned char[]> copy(new unsigned char[size]);
  if (size > 0) std::memcpy(copy.get(), data, size);
  return copy;
}

// The first broken promise, or null when the input keeps them all.
inline const char* CheckIpcWireInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX) return nullptr;  // no mailslot message is that long
  const auto length = static_cast<uint32_t>(size);
  const auto message = ExactCopy(data, size);
  const IpcMessage m = ClassifyIpcMessage(message.get(), length);

  // The same rules, spelled out from the bytes.
  const bool magic = size > 4 && data[0] == 0x37 && data[1] == 0x13 && data[2] == 0 && data[3] == 0;
  if (size == 0) {
    if (m.Kind != IpcMessageKind::Empty) return "an empty message must be dropped";
  } else if (!magic) {
    if (m.Kind != IpcMessageKind::Plain) return "a message without the magic must be plain";
    if (m.PayloadOffset != 0 || m.PayloadSize != length) return "plain payload is not the message";
  } else if (size < 24) {
    if (m.Kind != IpcMessageKind::TruncatedRequest) return "a cut-short header must be dropped";
  } else {
    if (m.Kind != IpcMessageKind::Request) return "a full header must make a request";
    if (m.PayloadOffset != 24 || m.PayloadSize != length - 24) return "request payload misplaced";
    uint32_t replySize = 0;
    int32_t replyId = 0;
    for (int i = 3; i >= 0; --i) {
      replySize = replySize << 8 | data[4 + i];
      replyId = static_cast<int32_t>(static_cast<uint32_t>(replyId) << 8 | data[8 + i]);
    }
    if (m.ReplySize != replySize || m.ReplyId != replyId) return "reply fields misread";
    if (m.SendReply != (replySize <= 65536)) return "wrong decision on sending the reply";
  }
  if (!IsDelivered(m.Kind)) {
    if (m.PayloadOffset != 0 || m.PayloadSize != 0 || m.SendReply) return "dropped but not empty";
  }
  if (m.Kind != IpcMessageKind::Request && (m.ReplySize != 0 || m.ReplyId != 0 || m.SendReply)) {
    return "reply fields on a message that is no request";
  }
  if (static_cast<uint64_t>(m.PayloadOffset) + m.PayloadSize > size)
    return "payload beyond message";

  const uint64_t buffer = IpcMessageBufferSize(length);
  if (buffer % 2 != 0 || buffer < size + 2 || buffer > size + 3) return "buffer size not rounded";

  if (IsDelivered(m.Kind)) {
    // The payload on its own, without the sink's spare zero bytes.
    const auto payload = ExactCopy(data + m.PayloadOffset, m.PayloadSize);
    const uint32_t units = IpcPathLength(payload.get(), m.PayloadSize);
    if (units > m.PayloadSize / 2) return "path longer than the payload";
    for (uint32_t i = 0; i < units; ++i) {
      if (payload[2 * i] == 0 && payload[2 * i + 1] == 0) return "path runs past a zero character";
    }
    if (units < m.PayloadSize / 2 && (payload[2 * units] != 0 || payload[2 * units + 1] != 0)) {
      return "path ends before its zero character";
    }
  }
  return nullptr;
}

}  // namespace korvane::fuzz
