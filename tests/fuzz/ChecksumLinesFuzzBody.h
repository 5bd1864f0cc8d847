// One input for the checksum-file reader and writer: arbitrary bytes read as
// a checksum file must give entries that agree with their kinds and survive
// being written and read back, the streaming reader must give the same items
// as the whole text read at once, whatever pieces its bytes come in, and the
// bytes taken as a name must survive a written line read back. Shared by the
// libFuzzer target and the deterministic native test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ChecksumLines.h"
#include "engine/ChecksumReader.h"
#include "tests/common/chunked_source.h"

namespace korvane::fuzz {

// A stand-in for the ANSI code page: Latin-1.
inline std::wstring Latin1ToWide(std::string_view bytes) {
  std::wstring out;
  for (const char b : bytes) out += static_cast<wchar_t>(static_cast<uint8_t>(b));
  return out;
}

// A name no checksum line can hold: a lone surrogate has no UTF-8, and a
// name ends at a NUL (and an empty one is never written).
inline bool Unwritable(std::wstring_view text) {
  for (const wchar_t c : text) {
    const auto u = static_cast<uint32_t>(c);
    if ((u >= 0xD800 && u <= 0xDFFF) || u == 0) return true;
  }
  return false;
}

inline bool SameItem(const TChecksumItem& a, const TChecksumItem& b) {
  return a.LineNumber == b.LineNumber && a.Line.Kind == b.Line.Kind &&
         a.Line.Candidates == b.Line.Candidates && a.Line.Digest == b.Line.Digest &&
         a.Line.Hex == b.Line.Hex && a.Line.Name == b.Line.Name && a.Text == b.Text;
}

// Null when the reader, fed in pieces whose sizes the bytes choose, gives the
// items of the whole text (or a start of them, for a file it refuses).
inline const char* CheckReaderAgrees(std::string_view bytes,
                                     const std::vector<TChecksumItem>& whole) {
  if (bytes.size() > kLongestChecksumLine) return nullptr;  // lines would be cut
  std::vector<size_t> sizes;
  for (size_t i = 0; i < bytes.size() && i < 8; ++i) {
    sizes.push_back(1 + static_cast<uint8_t>(bytes[i]) % 5);
  }
  testing_sources::TChunkedSource source(bytes, sizes);
  TChecksumReader reader(source, L"list.txt", std::nullopt, &Latin1ToWide);
  const auto items = testing_sources::ReadAllItems(reader, 1 + bytes.size() % 3);
  if (reader.ReadFailed()) return "the reader failed over memory";
  if (items.size() > whole.size()) return "the reader gave more items than the text has";
  if (!reader.NotAChecksumFile() && items.size() != whole.size()) {
    return "the reader gave fewer items than the text has";
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (!SameItem(items[i], whole[i])) return "the reader's item differs from the text's";
  }
  if (reader.EntryCount() + reader.BadLineCount() != items.size()) return "the counts are wrong";
  if (reader.BytesRead() != bytes.size() && !reader.NotAChecksumFile()) {
    return "the reader did not read every byte";
  }
  if (reader.NotAChecksumFile()) {
    if (reader.EntryCount() != 0) return "a file with an entry was refused";
    if (bytes.find('\0') == std::string_view::npos) return "a file without a NUL was refused";
  }
  return nullptr;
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
  const std::vector<TChecksumItem> whole = ParseChecksumText(text);
  if (const char* broken = CheckReaderAgrees(bytes, whole)) return broken;
  size_t last = 0;
  for (const TChecksumItem& item : whole) {
    if (item.LineNumber <= last) return "line numbers must grow";
    last = item.LineNumber;
    const TChecksumLine& line = item.Line;
    if (line.Kind == TChecksumLineKind::Skip) return "skipped lines must be left out";
    if (item.Text.find(L'\n') != std::wstring::npos) return "an item's text holds a line feed";
    if (line.Kind != TChecksumLineKind::Entry) {
      if (DigestKindCount(line.Candidates) != 0) return "a bad line with kinds";
      continue;
    }
    if (!item.Text.empty()) return "an entry keeps its text";
    if (DigestKindCount(line.Candidates) == 0 ||
        !DigestKindsCover(DigestKindsOfLength(line.Hex.size()), line.Candidates)) {
      return "the kinds disagree with the digest's length";
    }
    if (!line.Candidates[DigestKindIndex(line.Digest)]) return "the kind is no candidate";
    if (!line.Name.empty() && !Unwritable(line.Name)) {
      if (const char* broken = CheckRoundTrip(line.Hex, line.Name)) return broken;
    }
  }
  // The bytes as a name (Latin-1, so every byte is one character).
  const std::wstring name = Latin1ToWide(bytes);
  if (!name.empty() && !Unwritable(name)) {
    if (const char* broken = CheckRoundTrip(L"d41d8cd98f00b204e9800998ecf8427e", name)) {
      return broken;
    }
  }
  return nullptr;
}

}  // namespace korvane::fuzz
