#include "engine/PastedDigest.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/ChecksumLines.h"
#include "win32/StringConv.h"

namespace korvane {
namespace {

// The most digits in one group of a grouped digest: wider groups would take
// a checksum line whose name is hex ("HEX  cafe") for one digest.
constexpr size_t kWidestGroup = 16;

bool IsHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// Blanks as text copied from a page holds them: no-break and thin spaces,
// zero-width ones and the byte-order mark among them.
bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
         c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsSpace(wchar_t c) { return static_cast<unsigned>(c) <= L' ' || IsBlank(c); }

bool IsLineBreak(wchar_t c) { return c == L'\n' || c == L'\r' || c == 0x2028 || c == 0x2029; }

std::wstring_view Trim(std::wstring_view Text) {
  while (!Text.empty() && IsSpace(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsSpace(Text.back())) Text.remove_suffix(1);
  return Text;
}

bool IsAsciiAlnum(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// A letter that no digest holds: a label has one at least.
bool IsLabelLetter(wchar_t c) {
  return ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c > 0x7F) && !IsHexDigit(c) &&
         !IsBlank(c);
}

// Letter case folded for names: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic, as file systems fold them.
wchar_t Fold(wchar_t c) {
  if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
    // Pairs, the capital first, but for the runs that start on an odd code.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((c % 2 == 0) != oddPairs) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

bool EqualFolded(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

// The name without its folders (either slash).
std::wstring_view NameOnly(std::wstring_view Path) {
  const size_t slash = Path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? Path : Path.substr(slash + 1);
}

// The digits of a digest written in groups, the whole of `Text` (trimmed):
// groups of hex digits with blanks, or one '-' or ':', between them. Every
// group but the last holds as many digits, at most kWidestGroup when there
// are several, and the last no more. None for any other text.
std::optional<std::wstring> GroupedHex(std::wstring_view Text) {
  std::wstring digits;
  std::vector<size_t> groups;
  size_t at = 0;
  while (at < Text.size()) {
    const size_t start = at;
    while (at < Text.size() && IsHexDigit(Text[at])) digits += Text[at++];
    if (at == start) return std::nullopt;
    groups.push_back(at - start);
    if (at == Text.size()) break;
    size_t marks = 0;
    for (; at < Text.size() && !IsHexDigit(Text[at]); ++at) {
      if (Text[at] == L'-' || Text[at] == L':') {
        if (++marks > 1) return std::nullopt;
      } else if (!IsBlank(Text[at])) {
        return std::nullopt;
      }
    }
    if (at == Text.size()) return std::nullopt;
  }
  if (groups.empty()) return std::nullopt;
  if (groups.size() > 1) {
    const size_t first = groups.front();
    if (first > kWidestGroup || groups.back() > first) return std::nullopt;
    for (size_t i = 1; i + 1 < groups.size(); ++i) {
      if (groups[i] != first) return std::nullopt;
    }
  }
  return digits;
}

// The kinds whose digest has as many digits as `Hex`, within `Named` when
// that names any.
TDigestSet KindsFor(size_t Digits, const TDigestSet& Named) {
  TDigestSet kinds = DigestKindsOfLength(Digits);
  if (DigestKindCount(Named) == 0) return kinds;
  for (size_t k = 0; k < kDigestKinds; ++k) kinds[k] = kinds[k] && Named[k];
  return kinds;
}

// The kinds named in a label: any of a kind's tags or its title, as a word
// of its own, in either letter case.
TDigestSet KindsNamedIn(std::wstring_view Label) {
  TDigestSet named{};
  const auto foundAsWord = [&](std::wstring_view name) {
    for (size_t at = 0; at + name.size() <= Label.size(); ++at) {
      if (!EqualFolded(Label.substr(at, name.size()), name)) continue;
      const bool before = at > 0 && IsAsciiAlnum(Label[at - 1]);
      const size_t end = at + name.size();
      const bool after = end < Label.size() && IsAsciiAlnum(Label[end]);
      if (!before && !after) return true;
    }
    return false;
  };
  for (const TDigestKindRow& row : kDigestKindTable) {
    bool found = foundAsWord(row.Title);
    for (const std::wstring_view tag : row.Tags) found = found || foundAsWord(tag);
    named[DigestKindIndex(row.Id)] = found;
  }
  return named;
}

// A line split into the label before a digest and the rest: words ended by
// ':' or '=' that hold a letter no digest holds, or a kind's name followed
// by blanks.
struct TLabelled {
  std::wstring_view Label;
  std::wstring_view Rest;
};

std::optional<TLabelled> SplitLabel(std::wstring_view Line) {
  const size_t mark = Line.find_first_of(L":=");
  if (mark != std::wstring_view::npos) {
    const std::wstring_view label = Line.substr(0, mark);
    for (const wchar_t c : label) {
      if (IsLabelLetter(c)) return TLabelled{label, Trim(Line.substr(mark + 1))};
    }
  }
  size_t blank = 0;
  while (blank < Line.size() && !IsBlank(Line[blank])) ++blank;
  const std::wstring_view word = Line.substr(0, blank);
  if (blank < Line.size() && DigestKindCount(KindsNamedIn(word)) > 0) {
    return TLabelled{word, Trim(Line.substr(blank))};
  }
  return std::nullopt;
}

// One digest a line gives, with the name it gives if any.
struct TLineDigest {
  TDigestSet Candidates{};
  std::wstring Hex;
  std::wstring Name;
  size_t LineNumber = 0;
};

std::optional<TLineDigest> GroupedDigest(std::wstring_view Text, const TDigestSet& Named) {
  auto hex = GroupedHex(Text);
  if (!hex) return std::nullopt;
  const TDigestSet kinds = KindsFor(hex->size(), Named);
  if (DigestKindCount(kinds) == 0) return std::nullopt;
  return TLineDigest{kinds, std::move(*hex), {}, 0};
}

// A line by itself (trimmed, not empty): a digest alone, a checksum file's
// line, or a labelled digest.
std::optional<TLineDigest> ReadLine(std::wstring_view Line) {
  if (auto alone = GroupedDigest(Line, {})) return alone;
  TChecksumLine entry = ParseChecksumLine(Line);
  if (entry.Kind == TChecksumLineKind::Entry) {
    std::wstring name = entry.Name == L"-" ? std::wstring() : std::move(entry.Name);
    return TLineDigest{entry.Candidates, std::move(entry.Hex), std::move(name), 0};
  }
  if (const auto labelled = SplitLabel(Line)) {
    return GroupedDigest(labelled->Rest, KindsNamedIn(labelled->Label));
  }
  return std::nullopt;
}

// The name of the program's own report line "File: NAME".
std::optional<std::wstring_view> FileLineName(std::wstring_view Line) {
  const size_t colon = Line.find(L':');
  if (colon == std::wstring_view::npos) return std::nullopt;
  const std::wstring_view label = Trim(Line.substr(0, colon));
  if (!EqualFolded(label, L"File") && !EqualFolded(label, L"File name") &&
      !EqualFolded(label, L"Filename")) {
    return std::nullopt;
  }
  const std::wstring_view name = Trim(Line.substr(colon + 1));
  if (name.empty()) return std::nullopt;
  return name;
}

struct TLine {
  std::wstring_view Text;  // trimmed, not empty
  size_t Number = 0;
};

std::vector<TLine> NonBlankLines(std::wstring_view Text) {
  std::vector<TLine> lines;
  size_t number = 1;
  size_t at = 0;
  while (at <= Text.size()) {
    size_t end = at;
    while (end < Text.size() && !IsLineBreak(Text[end])) ++end;
    const std::wstring_view line = Trim(Text.substr(at, end - at));
    if (!line.empty()) lines.push_back({line, number});
    if (end == Text.size()) break;
    // CR LF is one line end.
    at = end + (Text[end] == L'\r' && end + 1 < Text.size() && Text[end + 1] == L'\n' ? 2 : 1);
    ++number;
  }
  return lines;
}

// The whole text as one digest: a label on its first line or none, and
// digits in groups on the rest of it and on every later line. Lines that
// each hold a digest of their own are a list, not one digest wrapped, unless
// the label names the kind that the lines joined have.
std::optional<TLineDigest> WholeDigest(const std::vector<TLine>& Lines) {
  std::vector<std::wstring_view> parts;
  TDigestSet named{};
  const std::wstring_view first = Lines.front().Text;
  if (GroupedHex(first)) {
    parts.push_back(first);
  } else if (ParseChecksumLine(first).Kind == TChecksumLineKind::Entry) {
    return std::nullopt;
  } else if (const auto labelled = SplitLabel(first)) {
    named = KindsNamedIn(labelled->Label);
    if (!labelled->Rest.empty()) parts.push_back(labelled->Rest);
  } else {
    return std::nullopt;
  }
  for (size_t i = 1; i < Lines.size(); ++i) parts.push_back(Lines[i].Text);

  std::vector<std::wstring> hexes;
  bool eachWhole = true;
  for (const std::wstring_view part : parts) {
    auto hex = GroupedHex(part);
    if (!hex) return std::nullopt;
    eachWhole = eachWhole && DigestKindCount(DigestKindsOfLength(hex->size())) > 0;
    hexes.push_back(std::move(*hex));
  }
  if (hexes.empty()) return std::nullopt;
  if (hexes.size() > 1) {
    if (eachWhole && DigestKindCount(named) == 0) return std::nullopt;
    // A wrapped digest's lines are as long as the first, the last no longer.
    const size_t width = hexes.front().size();
    if (hexes.back().size() > width) return std::nullopt;
    for (size_t i = 1; i + 1 < hexes.size(); ++i) {
      if (hexes[i].size() != width) return std::nullopt;
    }
  }
  std::wstring joined;
  for (const std::wstring& hex : hexes) joined += hex;
  const TDigestSet kinds = KindsFor(joined.size(), named);
  if (DigestKindCount(kinds) == 0) return std::nullopt;
  return TLineDigest{kinds, std::move(joined), {}, Lines.front().Number};
}

TPastedDigest Found(TLineDigest Digest) {
  TPastedDigest out;
  out.Outcome = TPastedOutcome::Digest;
  out.Candidates = Digest.Candidates;
  for (size_t k = 0; k < kDigestKinds; ++k) {
    if (out.Candidates[k]) {
      out.Kind = DigestKindAt(k);
      break;
    }
  }
  out.Hex = std::move(Digest.Hex);
  out.LineNumber = Digest.LineNumber;
  out.Name = std::move(Digest.Name);
  return out;
}

// One digest of several that stand for one file: the longest; none when two
// of that length differ.
TPastedDigest Strongest(const std::vector<const TLineDigest*>& Digests) {
  const TLineDigest* best = nullptr;
  for (const TLineDigest* d : Digests) {
    if (best == nullptr || d->Hex.size() > best->Hex.size()) best = d;
  }
  for (const TLineDigest* d : Digests) {
    if (d->Hex.size() == best->Hex.size() && !EqualFolded(d->Hex, best->Hex)) return {};
  }
  return Found(*best);
}

}  // namespace

TPastedDigest UnderstandPastedDigest(std::wstring_view Text, std::wstring_view ChosenFileName) {
  const std::vector<TLine> lines = NonBlankLines(Text);
  if (lines.empty()) return {};
  if (auto whole = WholeDigest(lines)) return Found(std::move(*whole));
  if (lines.size() == 1) {
    auto one = ReadLine(lines.front().Text);
    if (!one) return {};
    one->LineNumber = lines.front().Number;
    return Found(std::move(*one));
  }

  std::vector<TLineDigest> digests;
  std::wstring_view section;  // the name of the last "File:" line
  for (const TLine& line : lines) {
    if (auto digest = ReadLine(line.Text)) {
      digest->LineNumber = line.Number;
      if (digest->Name.empty()) digest->Name = std::wstring(section);
      digests.push_back(std::move(*digest));
    } else if (const auto name = FileLineName(line.Text)) {
      section = *name;
    }
  }
  if (digests.empty()) return {};

  const std::wstring_view chosen = NameOnly(Trim(ChosenFileName));
  std::vector<const TLineDigest*> mine;
  std::vector<const TLineDigest*> unnamed;
  TPastedDigest others;
  others.Outcome = TPastedOutcome::OtherNames;
  for (const TLineDigest& d : digests) {
    if (d.Name.empty()) {
      unnamed.push_back(&d);
      continue;
    }
    if (!chosen.empty() && EqualFolded(NameOnly(d.Name), chosen)) mine.push_back(&d);
    bool known = false;
    for (const std::wstring& n : others.Names) known = known || n == d.Name;
    if (!known) others.Names.push_back(d.Name);
  }
  if (!mine.empty()) return Strongest(mine);
  if (!others.Names.empty()) return others;
  return Strongest(unnamed);
}

std::wstring UnderstandPastedPath(std::wstring_view Text) {
  Text = Trim(Text);
  if (Text.size() >= 2 && Text.front() == L'"' && Text.back() == L'"') {
    Text = Text.substr(1, Text.size() - 2);
  }
  if (Text.size() < 5 || !EqualFolded(Text.substr(0, 5), L"file:")) return std::wstring(Text);
  std::wstring_view rest = Text.substr(5);
  std::wstring prefix;
  if (rest.substr(0, 2) == L"//") {
    rest.remove_prefix(2);
    const size_t slash = rest.find(L'/');
    const std::wstring_view host = rest.substr(0, slash);
    if (host.empty() || EqualFolded(host, L"localhost")) {
      rest = slash == std::wstring_view::npos ? std::wstring_view() : rest.substr(slash);
    } else {
      prefix = L"\\\\";
    }
  }
  // "/C:/x": the slash before a drive letter belongs to the URL.
  if (rest.size() >= 3 && rest[0] == L'/' && rest[2] == L':' && IsAsciiAlnum(rest[1])) {
    rest.remove_prefix(1);
  }
  const auto value = [](wchar_t c) { return c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10; };
  std::string bytes;
  size_t plain = 0;  // where the text not yet taken begins
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != L'%' || i + 2 >= rest.size() || !IsHexDigit(rest[i + 1]) ||
        !IsHexDigit(rest[i + 2])) {
      continue;
    }
    bytes += WideToUtf8(rest.substr(plain, i - plain));
    bytes += static_cast<char>(value(rest[i + 1]) * 16 + value(rest[i + 2]));
    i += 2;
    plain = i + 1;
  }
  bytes += WideToUtf8(rest.substr(plain));
  if (!IsValidUtf8(bytes)) return std::wstring(Text);
  std::wstring path = prefix + Utf8ToWide(bytes);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

}  // namespace korvane
