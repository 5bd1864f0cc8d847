// Mailslot messages byte by byte, as a sender writes them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "win32/IpcWire.h"

namespace ipctest {

using Bytes = std::vector<uint8_t>;

// `path` as UTF-16, low byte first, with its zero character.
inline Bytes Utf16Path(std::wstring_view path) {
  Bytes out;
  for (wchar_t c : path) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  out.insert(out.end(), {0, 0});
  return out;
}

inline void PutLe32(Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A request header with the given fields, the unused bytes set to 0xEE, then
// `payload`.
inline Bytes Request(uint32_t replySize, int32_t replyId, const Bytes& payload = {}) {
  Bytes out;
  PutLe32(out, korvane::IpcRequestMagic);
  PutLe32(out, replySize);
  PutLe32(out, static_cast<uint32_t>(replyId));
  out.insert(out.end(), 12, 0xEE);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

}  // namespace ipctest
