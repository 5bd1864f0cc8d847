#include "win32/IpcWire.h"

#include <string>

namespace korvane {
namespace {

uint32_t ReadLe32(const unsigned char* p) noexcept {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

IpcMessage ClassifyIpcMessage(const void* data, uint32_t size) noexcept {
  const auto* bytes = static_cast<const unsigned char*>(data);
  IpcMessage message;
  if (size == 0) return message;
  if (size <= 4 || ReadLe32(bytes) != IpcRequestMagic) {
    message.Kind = IpcMessageKind::Plain;
    message.PayloadSize = size;
    return message;
  }
  if (size < kIpcRequestHeaderSize) {
    // No complete header: neither the payload nor the reply can be trusted.
    message.Kind = IpcMessageKind::TruncatedRequest;
    return message;
  }
  message.Kind = IpcMessageKind::Request;
  message.PayloadOffset = kIpcRequestHeaderSize;
  message.PayloadSize = size - kIpcRequestHeaderSize;
  message.ReplySize = ReadLe32(bytes + 4);
  message.ReplyId = static_cast<int32_t>(ReadLe32(bytes + 8));
  message.SendReply = message.ReplySize <= kIpcMaxReplySize;
  return message;
}

uint32_t IpcPathLength(const void* payload, uint32_t payloadSize) noexcept {
  const auto* bytes = static_cast<const unsigned char*>(payload);
  const uint32_t units = payloadSize / 2;
  for (uint32_t i = 0; i < units; ++i) {
    if (bytes[2 * i] == 0 && bytes[2 * i + 1] == 0) return i;
  }
  return units;
}

bool AttemptWithPauses(int attempts, FunctionRef<bool()> attempt, FunctionRef<void()> pause) {
  for (int i = 0; i < attempts; ++i) {
    if (i > 0) pause();
    if (attempt()) return true;
  }
  return false;
}

std::vector<unsigned char> IpcPathMessage(std::wstring_view path) {
  std::vector<unsigned char> bytes;
  bytes.reserve((path.size() + 1) * 2);
  const auto put = [&bytes](uint32_t unit) {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>((unit >> 8) & 0xFF));
  };
  for (const wchar_t c : path) {
    const auto code = static_cast<uint32_t>(c);
    if (code > 0xFFFF) {  // wide text of 32-bit units (not Windows)
      put(0xD800 | ((code - 0x10000) >> 10));
      put(0xDC00 | ((code - 0x10000) & 0x3FF));
    } else {
      put(code);
    }
  }
  put(0);
  return bytes;
}

IpcPathText ReadIpcPathText(std::wstring_view text) noexcept {
  if (text.empty() || text.front() != kIpcRequestMark) return {IpcPathRequest::Hash, text};
  const size_t mark = text.find(kIpcPathMark);
  if (mark == std::wstring_view::npos) return {IpcPathRequest::Unknown, {}};
  const std::wstring_view word = text.substr(1, mark - 1);
  if (word != kIpcCheckWord) return {IpcPathRequest::Unknown, {}};
  return {IpcPathRequest::Check, text.substr(mark + 1)};
}

std::vector<unsigned char> IpcCheckMessage(std::wstring_view path) {
  std::wstring text;
  text.reserve(path.size() + kIpcCheckWord.size() + 2);
  text += kIpcRequestMark;
  text += kIpcCheckWord;
  text += kIpcPathMark;
  text += path;
  return IpcPathMessage(text);
}

}  // namespace korvane
