// One input for the checksum-file reader and writer: arbitrary bytes read as
// a checksum file must give entries that agree with their kinds and survive
// being written and read back, and the bytes taken as a name must survive a
// written line read back. Shared by the libFuzzer target and the
// deterministic native test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ChecksumLines.h"

namespace korvane::fuzz {

// A stand-in for the ANSI code page: Latin-1.
inline std::wstring Latin1ToWide(std::string_view bytes) {
  std::wstring out;
  for (const char b : bytes) out += static_cast<wchar_t>(static_cast<uint8_t>(b));
  return out;
}

inline bool HasSurrogate(std::wstring_view text) {
  for (const wchar_t c : text) {
    const auto u = static_cast<uint32_t>(c);
    if (u >= 0xD800 && u <= 0xDFFF) return true;
  }
  return false;
}

// Null when the written line reads back as `Hex` and `Name`.
inline const char* CheckRoundTrip(std::wstring_view Hex, std::wstring_view Name) {
  const std::string bytes = ChecksumFileLine(Hex, Name);
  if (bytes.empty() || bytes.back() != '\n') return "a written line must end in a line feed";
  if (bytes.find('\n') != bytes.size() - 1) return "a written line holds a second line feed";
  const std::wstring text = DecodeChecksumText(bytes, &Latin1ToWide);
  const auto items = ParseChecksumText(text);
  if (items.size() != 1) return "a written line must read back as one item";
  const TChecksumLine& line = items[0].Line;
  if (line.Kind != TChecksumLineKind::Entry) return "a written line must read back as an entry";
  if (line.Hex != Hex) return "the digest changed on the way back";
  if (line.Name != Name) return "the name changed on the way back";
  return nullptr;
}

inline const char* CheckChecksumLinesInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::wstring text = DecodeChecksumText(bytes, &Latin1ToWide);
  size_t last = 0;
  for (const TChecksumItem& item : ParseChecksumText(text)) {
    if (item.LineNumber <= last) return "line numbers must grow";
    last = item.LineNumber;
    const TChecksumLine& line = item.Line;
    if (line.Kind == TChecksumLineKind::Skip) return "skipped lines must be left out";
    if (item.Text.find(L'\n') != std::wstring::npos) return "an item's text holds a line feed";
    if (line.Kind != TChecksumLineKind::Entry) continue;
    if (DigestKindOfHex(line.Hex) != line.Digest) return "the kind disagrees with the digest";
    if (line.Name.empty()) return "an entry without a name";
    if (!HasSurrogate(line.Name)) {
      if (const char* broken = CheckRoundTrip(line.Hex, line.Name)) return broken;
    }
  }
  // The bytes as a name (Latin-1, so every byte is one character).
  const std::wstring name = Latin1ToWide(bytes);
  if (!name.empty()) {
    if (const char* broken = CheckRoundTrip(L"d41d8cd98f00b204e9800998ecf8427e", name)) {
      return broken;
    }
  }
  return nullptr;
}

}  // namespace korvane::fuzz
