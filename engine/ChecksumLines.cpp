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

bool AllHex(std::wstring_view Text) {
  for (const wchar_t c : Text) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Undoes the escapes of an escaped line's name; none when an escape is not one
// of \\, \n and \r, the name ends in a lone backslash, or holds a NUL.
std::optional<std::wstring> Unescape(std::wstring_view Name) {
  std::wstring out;
  out.reserve(Name.size());
  for (size_t i = 0; i < Name.size(); ++i) {
    if (Name[i] == L'\0') return std::nullopt;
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

// The name as the file is looked up: unescaped, or up to a NUL.
std::optional<std::wstring> ListedName(std::wstring_view Name, bool Escaped) {
  if (Escaped) return Unescape(Name);
  return std::wstring(Name.substr(0, Name.find(L'\0')));
}

TChecksumLine Entry(const TDigestSet& Candidates, std::wstring_view Hex, std::wstring Name) {
  TChecksumLine line;
  line.Kind = TChecksumLineKind::Entry;
  line.Candidates = Candidates;
  for (size_t k = 0; k < kDigestKinds; ++k) {
    if (Candidates[k]) {
      line.Digest = DigestKindAt(k);
      break;
    }
  }
  line.Hex = std::wstring(Hex);
  line.Name = std::move(Name);
  return line;
}

// The kind of a tagged line and what follows its tag: "NAME (" or "NAME(".
std::optional<std::pair<TDigestKind, std::wstring_view>> SplitTag(std::wstring_view Rest) {
  for (const TDigestKindRow& row : kDigestKindTable) {
    for (const std::wstring_view tag : row.Tags) {
      if (Rest.substr(0, tag.size()) != tag) continue;
      std::wstring_view after = Rest.substr(tag.size());
      if (!after.empty() && after.front() == L' ') after.remove_prefix(1);
      if (!after.empty() && after.front() == L'(') return std::pair{row.Id, after.substr(1)};
    }
  }
  return std::nullopt;
}

// "NAME (name) = HEX" after the tag's '(': the name runs to the line's last
// ')'; the digest ends the line (or a NUL).
std::optional<TChecksumLine> ParseTagged(TDigestKind Kind, std::wstring_view Body, bool Escaped) {
  const size_t close = Body.rfind(L')');
  if (close == std::wstring_view::npos) return std::nullopt;
  size_t at = close + 1;
  while (at < Body.size() && IsBlank(Body[at])) ++at;
  if (at == Body.size() || Body[at] != L'=') return std::nullopt;
  ++at;
  while (at < Body.size() && IsBlank(Body[at])) ++at;
  std::wstring_view hex = Body.substr(at);
  hex = hex.substr(0, hex.find(L'\0'));
  if (hex.size() != DigestKindTextLength(Kind) || !AllHex(hex)) return std::nullopt;
  auto name = ListedName(Body.substr(0, close), Escaped);
  if (!name) return std::nullopt;
  return Entry(OnlyDigestKind(Kind), hex, std::move(*name));
}

}  // namespace

std::optional<TDigestKind> DigestKindOfHex(std::wstring_view Hex) {
  if (!AllHex(Hex)) return std::nullopt;
  const TDigestSet kinds = DigestKindsOfLength(Hex.size());
  if (DigestKindCount(kinds) != 1) return std::nullopt;
  for (size_t k = 0; k < kDigestKinds; ++k) {
    if (kinds[k]) return DigestKindAt(k);
  }
  return std::nullopt;
}

std::optional<TDigestKind> DigestKindOfChecksumFileName(std::wstring_view FileName) {
  const size_t slash = FileName.find_last_of(L"\\/");
  if (slash != std::wstring_view::npos) FileName.remove_prefix(slash + 1);
  const size_t lastDot = FileName.rfind(L'.');
  const std::wstring_view extension =
      lastDot == std::wstring_view::npos ? std::wstring_view() : FileName.substr(lastDot);
  const std::wstring_view stem = FileName.substr(0, FileName.find(L'.'));
  for (const TDigestKindRow& row : kDigestKindTable) {
    for (const std::wstring_view known : row.Extensions) {
      if (EqualsIgnoringCase(extension, known)) return row.Id;
    }
    for (const std::wstring_view tag : row.Tags) {
      if (stem.size() < tag.size() || !EqualsIgnoringCase(stem.substr(0, tag.size()), tag))
        continue;
      const std::wstring_view sums = stem.substr(tag.size());
      if (EqualsIgnoringCase(sums, L"SUMS") || EqualsIgnoringCase(sums, L"SUM")) return row.Id;
    }
  }
  return std::nullopt;
}

// "HEX  name", "HEX *name" or "HEX name", after any escape mark.
std::optional<TChecksumLine> TChecksumLineParser::ParseUntagged(std::wstring_view Rest,
                                                                bool Escaped) {
  size_t hexEnd = 0;
  while (hexEnd < Rest.size() && IsHexDigit(Rest[hexEnd])) ++hexEnd;
  // The digest, one blank or tab, and at least one character more.
  if (hexEnd + 2 > Rest.size() || !IsBlank(Rest[hexEnd])) return std::nullopt;
  const TDigestSet candidates =
      fileKind_
          ? (DigestKindTextLength(*fileKind_) == hexEnd ? OnlyDigestKind(*fileKind_) : TDigestSet{})
          : DigestKindsOfLength(hexEnd);
  if (DigestKindCount(candidates) == 0) return std::nullopt;
  std::wstring_view name = Rest.substr(hexEnd + 1);
  const bool modeless = name.size() == 1 || (name.front() != L' ' && name.front() != L'*');
  if (modeless) {
    // Not after lines with a mode: a name beginning with a blank or '*' could
    // otherwise be taken for one with a mode.
    if (form_ == TForm::WithMode) return std::nullopt;
    form_ = TForm::WithoutMode;
  } else if (form_ != TForm::WithoutMode) {
    form_ = TForm::WithMode;
    name.remove_prefix(1);
  }
  auto listed = ListedName(name, Escaped);
  if (!listed) return std::nullopt;
  return Entry(candidates, Rest.substr(0, hexEnd), std::move(*listed));
}

TChecksumLine TChecksumLineParser::Parse(std::wstring_view Line) {
  if (!Line.empty() && Line.back() == L'\r') Line.remove_suffix(1);
  size_t start = 0;
  while (start < Line.size() && IsBlank(Line[start])) ++start;
  std::wstring_view rest = Line.substr(start);
  const bool skipped = rules_ == TChecksumLineRules::Coreutils
                           ? Line.empty() || Line.front() == L'#'
                           : rest.empty() || rest.front() == L'#';
  if (skipped) {
    TChecksumLine skip;
    skip.Kind = TChecksumLineKind::Skip;
    return skip;
  }
  const bool escaped = rest.front() == L'\\';
  if (escaped) rest.remove_prefix(1);
  std::optional<TChecksumLine> line;
  if (const auto tagged = SplitTag(rest)) {
    line = ParseTagged(tagged->first, tagged->second, escaped);
  } else {
    line = ParseUntagged(rest, escaped);
  }
  return line ? std::move(*line) : TChecksumLine{};
}

TChecksumLine ParseChecksumLine(std::wstring_view Line) {
  return TChecksumLineParser().Parse(Line);
}

TChecksumItem TChecksumLineCounter::Bad(TChecksumLine Line, std::wstring_view Shown) {
  ++bad_;
  TChecksumItem item{lines_, std::move(Line), {}};
  const std::wstring_view text = Shown.substr(0, kBadLineTextLength);
  if (badTextKept_ + text.size() <= kBadLineTextBudget) {
    item.Text = std::wstring(text);
    badTextKept_ += text.size();
  }
  return item;
}

std::optional<TChecksumItem> TChecksumLineCounter::Take(std::wstring_view Line) {
  ++lines_;
  TChecksumLine parsed = parser_.Parse(Line);
  if (parsed.Kind == TChecksumLineKind::Skip) return std::nullopt;
  if (parsed.Kind == TChecksumLineKind::Entry) {
    ++entries_;
    return TChecksumItem{lines_, std::move(parsed), {}};
  }
  if (!Line.empty() && Line.back() == L'\r') Line.remove_suffix(1);
  return Bad(std::move(parsed), Line);
}

std::optional<TChecksumItem> TChecksumLineCounter::TakeTooLong(
    std::optional<std::wstring_view> Start) {
  ++lines_;
  if (!Start) return std::nullopt;
  return Bad(TChecksumLine{}, *Start);
}

std::vector<TChecksumItem> ParseChecksumText(std::wstring_view Text,
                                             std::optional<TDigestKind> FileKind) {
  std::vector<TChecksumItem> items;
  TChecksumLineCounter lines(FileKind);
  size_t at = 0;
  while (at < Text.size()) {
    const size_t end = Text.find(L'\n', at);
    const std::wstring_view line =
        Text.substr(at, end == std::wstring_view::npos ? std::wstring_view::npos : end - at);
    at = end == std::wstring_view::npos ? Text.size() : end + 1;
    if (auto item = lines.Take(line)) items.push_back(std::move(*item));
  }
  return items;
}

bool IsValidUtf8(std::string_view Bytes) {
  size_t i = 0;
  while (i < Bytes.size()) {
    const auto lead = static_cast<uint8_t>(Bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
      return false;
    }
    if (i + extra >= Bytes.size()) return false;  // cut off
    const auto second = static_cast<uint8_t>(Bytes[i + 1]);
    if (second < low || second > high) return false;
    for (size_t k = 2; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(Bytes[i + k]);
      if (next < 0x80 || next > 0xBF) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::wstring DecodeChecksumLine(std::string_view Bytes, TAnsiDecoder Ansi) {
  bool ascii = true;
  for (const char b : Bytes) ascii = ascii && static_cast<uint8_t>(b) < 0x80;
  if (ascii) return std::wstring(Bytes.begin(), Bytes.end());
  if (IsValidUtf8(Bytes)) return Utf8ToWide(Bytes);
  return Ansi(Bytes);
}

namespace {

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

}  // namespace

std::wstring DecodeUtf16Units(std::u16string_view Units) {
  std::wstring out;
  out.reserve(Units.size());
  char16_t high = 0;
  for (const char16_t unit : Units) AppendUtf16Unit(out, unit, high);
  if (high != 0) out += static_cast<wchar_t>(high);
  return out;
}

std::wstring DecodeChecksumText(std::string_view Bytes, TAnsiDecoder Ansi) {
  if (Bytes.size() >= 2 && static_cast<uint8_t>(Bytes[0]) == 0xFF &&
      static_cast<uint8_t>(Bytes[1]) == 0xFE) {
    std::u16string units;
    units.reserve(Bytes.size() / 2);
    for (size_t i = 2; i + 1 < Bytes.size(); i += 2) {
      units += static_cast<char16_t>(static_cast<uint8_t>(Bytes[i]) |
                                     static_cast<uint8_t>(Bytes[i + 1]) << 8);
    }
    return DecodeUtf16Units(units);
  }
  if (Bytes.substr(0, 3) == "\xEF\xBB\xBF") Bytes.remove_prefix(3);
  std::wstring text;
  text.reserve(Bytes.size());
  size_t at = 0;
  while (at < Bytes.size()) {
    const size_t end = Bytes.find('\n', at);
    const size_t stop = end == std::string_view::npos ? Bytes.size() : end;
    text += DecodeChecksumLine(Bytes.substr(at, stop - at), Ansi);
    if (end == std::string_view::npos) break;
    text += L'\n';
    at = end + 1;
  }
  return text;
}

std::wstring FormatChecksumLine(TDigestKind Kind, std::wstring_view Hex, std::wstring_view Name,
                                TChecksumLineForm Form, bool Zero) {
  bool escape = false;
  if (!Zero) {
    for (const wchar_t c : Name) escape = escape || c == L'\\' || c == L'\n' || c == L'\r';
  }
  std::wstring shown;
  shown.reserve(Name.size() + 4);
  for (const wchar_t c : Name) {
    if (!escape) {
      shown += c;
    } else if (c == L'\\') {
      shown += L"\\\\";
    } else if (c == L'\n') {
      shown += L"\\n";
    } else if (c == L'\r') {
      shown += L"\\r";
    } else {
      shown += c;
    }
  }
  std::wstring line;
  line.reserve(Hex.size() + shown.size() + 16);
  if (escape) line += L'\\';
  if (Form == TChecksumLineForm::Tagged) {
    line.append(DigestKindName(Kind)).append(L" (").append(shown).append(L") = ").append(Hex);
  } else {
    line.append(Hex).append(Form == TChecksumLineForm::Binary ? L" *" : L"  ").append(shown);
  }
  line += Zero ? L'\0' : L'\n';
  return line;
}

std::string ChecksumFileLine(std::wstring_view Hex, std::wstring_view Name) {
  return WideToUtf8(FormatChecksumLine(TDigestKind::MD5, Hex, Name, TChecksumLineForm::Binary));
}

std::optional<TExpectedDigest> ParseExpectedDigest(std::wstring_view Text) {
  const auto isSpace = [](wchar_t c) { return c <= L' '; };
  while (!Text.empty() && isSpace(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && isSpace(Text.back())) Text.remove_suffix(1);
  TChecksumLine line;
  if (AllHex(Text)) {
    line.Candidates = DigestKindsOfLength(Text.size());
    if (DigestKindCount(line.Candidates) == 0) return std::nullopt;
    line = Entry(line.Candidates, Text, {});
  } else {
    line = ParseChecksumLine(Text);
    if (line.Kind != TChecksumLineKind::Entry) return std::nullopt;
  }
  return TExpectedDigest{line.Candidates, line.Digest, line.Hex};
}

}  // namespace korvane
