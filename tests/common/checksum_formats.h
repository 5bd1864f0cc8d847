// The checksum-file formats as GNU coreutils (md5sum -c and its siblings)
// reads them, one file per row, written for every kind of DigestKind.h: the
// expected value of each line is what coreutils makes of it, checked against
// coreutils itself in tests/native/checksum_coreutils_test.cpp for every row
// marked so. In a row's lines:
//   {H}  the digest of the kind under test      {T}  one of its tags
//   {h}  that digest less its last digit        {t}  the tag in lower case
//   {X}  a digest of a kind of another length   {U}  that kind's name
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ChecksumLines.h"
#include "hash/DigestKind.h"

namespace korvane::formats {

using namespace std::string_literals;

struct TWant {
  TChecksumLineKind Kind = TChecksumLineKind::Bad;
  std::wstring Name;   // of an entry
  bool Other = false;  // the entry is of the {X} kind
};

inline TWant Entry(std::wstring Name) { return {TChecksumLineKind::Entry, std::move(Name), false}; }
inline TWant OtherEntry(std::wstring Name) {
  return {TChecksumLineKind::Entry, std::move(Name), true};
}
inline const TWant kBad{TChecksumLineKind::Bad, L"", false};
inline const TWant kSkip{TChecksumLineKind::Skip, L"", false};

struct TFormatRow {
  const char* What;
  std::vector<std::wstring> Lines;
  std::vector<TWant> Want;  // one per line
  // The file's name tells the kind under test (for coreutils: the tool of
  // that kind reads it); else each entry's kind is told by its length.
  bool Named = false;
  // Whether coreutils reads the row so: false for the choices made for
  // Windows and for what a tool of one kind cannot tell.
  bool Coreutils = true;
};

inline const std::vector<TFormatRow>& FormatRows() {
  static const std::vector<TFormatRow> rows = {
      // The untagged form: the digest, one blank or tab, a mode or none.
      {"two blanks: text mode", {L"{H}  a"}, {Entry(L"a")}},
      {"a blank and a star: binary mode", {L"{H} *a"}, {Entry(L"a")}},
      {"one blank (md5 -r)", {L"{H} a"}, {Entry(L"a")}},
      {"a tab", {L"{H}\ta"}, {Entry(L"a")}},
      {"a tab and a mode", {L"{H}\t*a", L"{H}\t b"}, {Entry(L"a"), Entry(L"b")}},
      {"a tab after the blank begins the name", {L"{H} \ta"}, {Entry(L"\ta")}},
      {"two tabs", {L"{H}\t\ta"}, {Entry(L"\ta")}},
      {"blanks and tabs before the line", {L" \t{H}  a"}, {Entry(L"a")}},
      {"blanks after the mode begin the name", {L"{H}   lead"}, {Entry(L" lead")}},
      {"backslashes of a name not escaped are kept",
       {L"{H} *sub\\x", L"{H} *C:\\abs\\f"},
       {Entry(L"sub\\x"), Entry(L"C:\\abs\\f")}},
      {"a CRLF line end", {L"{H} *crlf\r"}, {Entry(L"crlf")}},
      {"one carriage return ends the line, a second is the name's",
       {L"{H} *a\r\r"},
       {Entry(L"a\r")}},
      {"a name of one blank", {L"{H}  "}, {Entry(L" ")}},
      {"a name of one star", {L"{H} *"}, {Entry(L"*")}},
      {"a digest and one blank", {L"{H} "}, {kBad}},
      {"a digest alone", {L"{H}"}, {kBad}},
      {"no line without a mode after one with a mode",
       {L"{H}  a", L"{H} b", L"{H}\tc", L"{H} *d"},
       {Entry(L"a"), kBad, kBad, Entry(L"d")}},
      {"after a line without a mode, a mode is the name's",
       {L"{H} a", L"{H}  b", L"{H} *c", L"{H} d"},
       {Entry(L"a"), Entry(L" b"), Entry(L"*c"), Entry(L"d")}},
      {"a bad escape still settles the form", {L"\\{H} a\\t", L"{H}  b"}, {kBad, Entry(L" b")}},
      {"a digest of no kind's length settles nothing",
       {L"0{H} a", L"{H}  b", L"{H} c"},
       {kBad, Entry(L"b"), kBad}},
      {"a tagged line settles nothing",
       {L"{T} (a) = {H}", L"{H} b", L"{H}  c"},
       {Entry(L"a"), Entry(L"b"), Entry(L" c")}},
      {"other separators",
       {L"{H}\va", L"{H}\fa", L"{H}+ a", L"{H}\u00A0a", L"{H}\r a"},
       {kBad, kBad, kBad, kBad, kBad}},
      {"a digit too many, too few, or no hex digit",
       {L"0{H}  a", L"{h}  a", L"{h}g  a", L"{h} {h}  a"},
       {kBad, kBad, kBad, kBad}},
      // Escaped names.
      {"an escaped backslash", {L"\\{H}  a\\\\b"}, {Entry(L"a\\b")}},
      {"an escaped line feed and carriage return", {L"\\{H} *a\\nb\\rc"}, {Entry(L"a\nb\rc")}},
      {"an escape of no character", {L"\\{H} *a\\tb", L"\\{H} *a\\0b"}, {kBad, kBad}},
      {"an escaped name ending in a backslash", {L"\\{H} *ends\\"}, {kBad}},
      {"an escaped name without an escape",
       {L"\\{H}  a", L" \\{H}\t*b"},
       {Entry(L"a"), Entry(L"b")}},
      {"a blank after the escape mark", {L"\\ {H}  a"}, {kBad}},
      {"an escaped name of a backslash", {L"\\{H}  \\\\"}, {Entry(L"\\")}},
      {"an escaped name holding a NUL", {L"\\{H}  a\0b"s, L"\\{T} (a\0b) = {H}"s}, {kBad, kBad}},
      {"a name not escaped ends at a NUL",
       {L"{H}  a\0b"s, L"{T} (c\0d) = {H}"s},
       {Entry(L"a"), Entry(L"c")}},
      {"an empty name", {L"{H}  \0b"s, L"{T} () = {H}"}, {Entry(L""), Entry(L"")}},
      // Tags: BSD's and OpenSSL's.
      {"a BSD tag", {L"{T} (a) = {H}"}, {Entry(L"a")}},
      {"OpenSSL's form", {L"{T}(a)= {H}", L"{T}(b)={H}"}, {Entry(L"a"), Entry(L"b")}},
      {"blanks and tabs around '='",
       {L"{T} (a)\t=\t{H}", L"{T} (b)  =  {H}"},
       {Entry(L"a"), Entry(L"b")}},
      {"blanks inside the parentheses are the name's",
       {L"{T} ( a) = {H}", L"{T} (b ) = {H}"},
       {Entry(L" a"), Entry(L"b ")}},
      {"the name runs to the last ')'",
       {L"{T} (a)) = {H}", L"{T} (x) = y) = {H}", L"{T} (a(b) = {H}"},
       {Entry(L"a)"), Entry(L"x) = y"), Entry(L"a(b")}},
      {"blanks before the tag", {L" \t{T} (a) = {H}"}, {Entry(L"a")}},
      {"a CRLF line end after a digest", {L"{T} (a) = {H}\r"}, {Entry(L"a")}},
      {"an escaped tagged name",
       {L"\\{T} (a\\nb) = {H}", L"\\{T} (a\\qb) = {H}"},
       {Entry(L"a\nb"), kBad}},
      {"a digest followed by a NUL", {L"{T} (a) = {H}\0junk"s}, {Entry(L"a")}},
      {"more than one blank or a tab before '('",
       {L"{T}  (a) = {H}", L"{T}\t(a) = {H}"},
       {kBad, kBad}},
      {"anything after the digest", {L"{T} (a) = {H} ", L"{T} (a) = {H}0"}, {kBad, kBad}},
      {"no '=', or two", {L"{T} (a)  {H}", L"{T} (a) == {H}"}, {kBad, kBad}},
      {"no ')', no digest",
       {L"{T} (a = {H}", L"{T} (a) = ", L"{T} (a)", L"{T}"},
       {kBad, kBad, kBad, kBad}},
      {"a tag in lower case", {L"{t} (a) = {H}"}, {kBad}},
      {"a tag whose digest is of another length", {L"{T} (a) = {X}"}, {kBad}},
      // Skipped lines.
      {"empty lines and comments",
       {L"#x", L"", L"# {H}  a", L"\r", L"{H}  a"},
       {kSkip, kSkip, kSkip, kSkip, Entry(L"a")}},
      {"blank lines and indented comments (for Windows)",
       {L"  \t", L" # x", L"\t#{H}  a\r"},
       {kSkip, kSkip, kSkip},
       false,
       false},
      {"text of something else", {L"hello world", L"{H}-{H}"}, {kBad, kBad}},
      // The kind: the file's, told by its name or chosen, else the length's.
      {"a file of one kind",
       {L"{H}  a", L"{X}  b", L"{T} (c) = {H}", L"{X} *d"},
       {Entry(L"a"), kBad, Entry(L"c"), kBad},
       true},
      {"a file whose kind its lines tell",
       {L"{X}  b", L"{H} *a"},
       {OtherEntry(L"b"), Entry(L"a")},
       false,
       false},
      {"a tag before the file's kind",
       {L"{U} (a) = {X}", L"{H}  b"},
       {OtherEntry(L"a"), Entry(L"b")},
       true,
       false},
  };
  return rows;
}

// The first kind whose digest is of another length than `Kind`'s.
inline TDigestKind OtherLengthKind(TDigestKind Kind) {
  for (const TDigestKindRow& row : kDigestKindTable) {
    if (row.Bytes != DigestKindRow(Kind).Bytes) return row.Id;
  }
  return Kind;
}

// A digest text of `Length` digits in both letter cases.
inline std::wstring HexOfLength(size_t Length, size_t Seed) {
  static constexpr std::wstring_view kDigits = L"0123456789abcdefABCDEF";
  std::wstring hex;
  for (size_t i = 0; i < Length; ++i) hex += kDigits[(i * 7 + Seed) % kDigits.size()];
  return hex;
}

struct TFill {
  std::wstring Hex;       // {H}
  std::wstring Tag;       // {T}
  std::wstring Other;     // {X}
  std::wstring OtherTag;  // {U}
};

inline std::wstring Lower(std::wstring Text) {
  for (wchar_t& c : Text) c = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
  return Text;
}

inline std::wstring Expand(std::wstring_view Line, const TFill& Fill) {
  std::wstring out;
  for (size_t i = 0; i < Line.size(); ++i) {
    if (Line[i] == L'{' && i + 2 < Line.size() && Line[i + 2] == L'}') {
      const wchar_t which = Line[i + 1];
      i += 2;
      if (which == L'H') out += Fill.Hex;
      if (which == L'h') out += Fill.Hex.substr(0, Fill.Hex.size() - 1);
      if (which == L'T') out += Fill.Tag;
      if (which == L't') out += Lower(Fill.Tag);
      if (which == L'X') out += Fill.Other;
      if (which == L'U') out += Fill.OtherTag;
      continue;
    }
    out += Line[i];
  }
  return out;
}

inline bool UsesTag(const TFormatRow& Row) {
  for (const std::wstring& line : Row.Lines) {
    if (line.find(L"{T}") != std::wstring::npos || line.find(L"{t}") != std::wstring::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace korvane::formats
