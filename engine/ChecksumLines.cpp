#include "engine/ChecksumLines.h"

#include <array>
#include <cstdint>

#include "win32/StringConv.h"

namespace korvane {
namespace {

bool IsHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Undoes the escapes of an escaped line's name; none when an escape is not one
// of \\, \n and \r, or the name ends in a lone backslash.
std::optional<std::wstring> Unescape(std::wstring_view Name) {
  std::wstring out;
  out.reserve(Name.size());
  for (size_t i = 0; i < Name.size(); ++i) {
    if (Name[i] != L'\\') {
      out += Name[i];
      continue;
    }
    if (++i == Name.size()) return std::nullopt;
    switch (Name[i]) {
      case L'\\':
        out += L'\\';
        break;
      case L'n':
        out += L'\n';
        break;
      case L'r':
        out += L'\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

TChecksumLine Entry(TDigestKind Kind, std::wstring_view Hex, std::wstring Name) {
  TChecksumLine line;
  line.Kind = TChecksumLineKind::Entry;
  line.Digest = Kind;
  line.Hex = std::wstring(Hex);
  line.Name = std::move(Name);
  return line;
}

// "NAME (name) = HEX", after any escape mark; the name runs to the last ") = ".
std::optional<TChecksumLine> ParseTag(std::wstring_view Rest, bool Escaped) {
  for (size_t k = 0; k < kDigestKinds; ++k) {
    const TDigestKind kind = DigestKindAt(k);
    const std::wstring_view tag = DigestKindName(kind);
    if (Rest.size() < tag.size() + 2 || Rest.substr(0, tag.size()) != tag ||
        Rest.substr(tag.size(), 2) != L" (") {
      continue;
    }
    const std::wstring_view body = Rest.substr(tag.size() + 2);
    const size_t close = body.rfind(L") = ");
    if (close == std::wstring_view::npos) return std::nullopt;
    const std::wstring_view hex = body.substr(close + 4);
    if (DigestKindOfHex(hex) != kind) return std::nullopt;
    std::wstring_view name = body.substr(0, close);
    if (name.empty()) return std::nullopt;
    if (!Escaped) return Entry(kind, hex, std::wstring(name));
    auto plain = Unescape(name);
    if (!plain) return std::nullopt;
    return Entry(kind, hex, std::move(*plain));
  }
  return std::nullopt;
}

// "HEX  name" or "HEX *name", after any escape mark.
std::optional<TChecksumLine> ParseCoreutils(std::wstring_view Rest, bool Escaped) {
  size_t hexEnd = 0;
  while (hexEnd < Rest.size() && IsHexDigit(Rest[hexEnd])) ++hexEnd;
  const auto kind = DigestKindOfHex(Rest.substr(0, hexEnd));
  if (!kind || Rest.size() < hexEnd + 3 || Rest[hexEnd] != L' ') return std::nullopt;
  const wchar_t mode = Rest[hexEnd + 1];
  if (mode != L' ' && mode != L'*') return std::nullopt;
  const std::wstring_view name = Rest.substr(hexEnd + 2);
  if (!Escaped) return Entry(*kind, Rest.substr(0, hexEnd), std::wstring(name));
  auto plain = Unescape(name);
  if (!plain) return std::nullopt;
  return Entry(*kind, Rest.substr(0, hexEnd), std::move(*plain));
}

void AppendUtf16Unit(std::wstring& Out, char16_t Unit, char16_t& High) {
  if constexpr (sizeof(wchar_t) == 2) {
    Out += static_cast<wchar_t>(Unit);
  } else {
    // Wide text elsewhere is UTF-32: pair the surrogates, keep a lone one.
    if (High != 0) {
      if (Unit >= 0xDC00 && Unit <= 0xDFFF) {
        Out += static_cast<wchar_t>(0x10000 + ((High - 0xD800) << 10) + (Unit - 0xDC00));
        High = 0;
        return;
      }
      Out += static_cast<wchar_t>(High);
      High = 0;
    }
    if (Unit >= 0xD800 && Unit <= 0xDBFF) {
      High = Unit;
    } else {
      Out += static_cast<wchar_t>(Unit);
    }
  }
}

std::wstring DecodeUtf16Le(std::string_view Bytes) {
  std::wstring out;
  out.reserve(Bytes.size() / 2);
  char16_t high = 0;
  for (size_t i = 0; i + 1 < Bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<uint8_t>(Bytes[i]) |
                                            static_cast<uint8_t>(Bytes[i + 1]) << 8);
    AppendUtf16Unit(out, unit, high);
  }
  if (high != 0) out += static_cast<wchar_t>(high);
  return out;
}

}  // namespace

std::optional<TDigestKind> DigestKindOfHex(std::wstring_view Hex) {
  for (const wchar_t c : Hex) {
    if (!IsHexDigit(c)) return std::nullopt;
  }
  for (size_t k = 0; k < kDigestKinds; ++k) {
    if (Hex.size() == DigestKindTextLength(DigestKindAt(k))) return DigestKindAt(k);
  }
  return std::nullopt;
}

TChecksumLine ParseChecksumLine(std::wstring_view Line) {
  if (!Line.empty() && Line.back() == L'\r') Line.remove_suffix(1);
  size_t start = 0;
  while (start < Line.size() && IsBlank(Line[start])) ++start;
  std::wstring_view rest = Line.substr(start);
  TChecksumLine skip;
  skip.Kind = TChecksumLineKind::Skip;
  if (rest.empty() || rest.front() == L'#') return skip;
  const bool escaped = rest.front() == L'\\';
  if (escaped) rest.remove_prefix(1);
  if (auto tagged = ParseTag(rest, escaped)) return *tagged;
  if (auto plain = ParseCoreutils(rest, escaped)) return *plain;
  return {};
}

std::vector<TChecksumItem> ParseChecksumText(std::wstring_view Text) {
  std::vector<TChecksumItem> items;
  size_t number = 0;
  size_t at = 0;
  while (at < Text.size()) {
    const size_t end = Text.find(L'\n', at);
    const std::wstring_view line =
        Text.substr(at, end == std::wstring_view::npos ? std::wstring_view::npos : end - at);
    at = end == std::wstring_view::npos ? Text.size() : end + 1;
    ++number;
    TChecksumLine parsed = ParseChecksumLine(line);
    if (parsed.Kind == TChecksumLineKind::Skip) continue;
    std::wstring_view shown = line;
    if (!shown.empty() && shown.back() == L'\r') shown.remove_suffix(1);
    items.push_back({number, std::move(parsed), std::wstring(shown)});
  }
  return items;
}

std::wstring DecodeChecksumText(std::string_view Bytes, TAnsiDecoder Ansi) {
  if (Bytes.size() >= 2 && static_cast<uint8_t>(Bytes[0]) == 0xFF &&
      static_cast<uint8_t>(Bytes[1]) == 0xFE) {
    return DecodeUtf16Le(Bytes.substr(2));
  }
  if (Bytes.size() >= 3 && Bytes.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToWide(Bytes.substr(3));
  std::wstring text = Utf8ToWide(Bytes);
  // Valid UTF-8, and only that, comes back byte for byte.
  if (WideToUtf8(text) == Bytes) return text;
  return Ansi(Bytes);
}

std::string ChecksumFileLine(std::wstring_view Hex, std::wstring_view Name) {
  bool escape = false;
  for (const wchar_t c : Name) escape = escape || c == L'\\' || c == L'\n' || c == L'\r';
  std::wstring line;
  line.reserve(Hex.size() + Name.size() + 4);
  if (escape) line += L'\\';
  line.append(Hex).append(L" *");
  for (const wchar_t c : Name) {
    if (!escape) {
      line += c;
    } else if (c == L'\\') {
      line += L"\\\\";
    } else if (c == L'\n') {
      line += L"\\n";
    } else if (c == L'\r') {
      line += L"\\r";
    } else {
      line += c;
    }
  }
  line += L'\n';
  return WideToUtf8(line);
}

std::optional<TExpectedDigest> ParseExpectedDigest(std::wstring_view Text) {
  const auto isSpace = [](wchar_t c) { return c <= L' '; };
  while (!Text.empty() && isSpace(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && isSpace(Text.back())) Text.remove_suffix(1);
  if (const auto kind = DigestKindOfHex(Text)) return TExpectedDigest{*kind, std::wstring(Text)};
  const TChecksumLine line = ParseChecksumLine(Text);
  if (line.Kind != TChecksumLineKind::Entry) return std::nullopt;
  return TExpectedDigest{line.Digest, line.Hex};
}

}  // namespace korvane
