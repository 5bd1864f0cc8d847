// Checksum files, the lists of digests and names that coreutils' md5sum,
// sha1sum, sha256sum, sha384sum and sha512sum write and check, read as
// coreutils reads them:
//
//   HEX  name      text mode            HEX\t name   the same, after a tab
//   HEX *name      binary mode          HEX\t*name
//   HEX name       one blank or a tab and the name (BSD md5 -r's form)
//   SHA256 (name) = HEX                 BSD tag, any of a kind's Tags
//   SHA2-256(name)= HEX                 OpenSSL's form of the same
//
// The digest is followed by one blank or tab; a blank or '*' after that is
// the mode, anything else begins the name. Which of the two a file uses is
// settled by its first such line: once a line had a mode, a line without one
// is a bad line; once a line had none, a later mode character belongs to the
// name (a name of one character is always read without a mode). A tag may be
// followed by one blank before '('; the name runs to the last ')' of the
// line, then blanks or tabs, '=', blanks or tabs and the digest, which ends
// the line. Blanks and tabs before a line are ignored.
//
// A name holding a backslash, a line feed or a carriage return is written
// with those escaped as \\, \n and \r, and its line then begins with a
// backslash (in either form); an escaped name with any other escape, a lone
// backslash at its end or a NUL is a bad line. A name that is not escaped
// ends at a NUL, as coreutils reads names; an empty name is an entry (whose
// file is never found).
//
// Chosen for Windows beyond coreutils: lines holding only blanks and lines
// whose first non-blank is '#' are skipped (coreutils skips only empty lines
// and a '#' in the first column, which TChecksumLineRules::Coreutils keeps).
//
// The kind of an entry is its tag's, else the file's kind (its name's, or the
// caller's choice), else every kind of the digest's length; a tag or a file
// kind must agree with the digest's length, in either letter case.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash/DigestKind.h"

namespace korvane {

// The kind of a digest text by its length, when every character is a hex
// digit; none otherwise (and none while a length would fit several kinds).
std::optional<TDigestKind> DigestKindOfHex(std::wstring_view Hex);

// The kind a checksum file's name tells, case-insensitively: one of a kind's
// Extensions ("x.SHA256"), or a name such as SHA256SUMS, sha1sum.txt or
// MD5SUMS.asc (one of the kind's Tags and "SUMS" or "SUM" before the first
// dot). `FileName` may be a whole path. None otherwise.
std::optional<TDigestKind> DigestKindOfChecksumFileName(std::wstring_view FileName);

// Which lines are skipped: Lenient, those holding only blanks and those
// whose first non-blank is '#'; Coreutils, as coreutils skips them: empty
// lines and a '#' in the first column (a line of blanks, or one with blanks
// before its '#', is a bad line there).
enum class TChecksumLineRules { Lenient, Coreutils };

enum class TChecksumLineKind {
  Entry,  // a digest and a name
  Skip,   // blank or a comment
  Bad,    // none of the forms
};

struct TChecksumLine {
  TChecksumLineKind Kind = TChecksumLineKind::Bad;
  // The kinds the entry may be: one when decided (by its tag, the file's kind
  // or a length that only one kind has), several when the length fits
  // several kinds and nothing else tells; empty for a line that is no entry.
  TDigestSet Candidates{};
  // The entry's kind: valid when Candidates holds exactly one kind.
  TDigestKind Digest = TDigestKind::MD5;
  std::wstring Hex;   // as written
  std::wstring Name;  // unescaped, as written otherwise (either slash)
};

// The lines of one checksum file, parsed in order: what an earlier line said
// of the form (a mode after the digest or none) holds for the later ones.
class TChecksumLineParser {
 public:
  // `FileKind`: the kind every untagged entry of the file is (from its name
  // or the caller's choice); none to take it from each digest's length.
  explicit TChecksumLineParser(std::optional<TDigestKind> FileKind = std::nullopt,
                               TChecksumLineRules Rules = TChecksumLineRules::Lenient)
      : fileKind_(FileKind), rules_(Rules) {}

  // One line, without its line feed; a carriage return at its end is dropped.
  TChecksumLine Parse(std::wstring_view Line);

 private:
  enum class TForm { Unknown, WithMode, WithoutMode };
  std::optional<TChecksumLine> ParseUntagged(std::wstring_view Rest, bool Escaped);

  std::optional<TDigestKind> fileKind_;
  TChecksumLineRules rules_;
  TForm form_ = TForm::Unknown;
};

// One line on its own (the first line of a file whose kind is not known).
TChecksumLine ParseChecksumLine(std::wstring_view Line);

struct TChecksumItem {
  size_t LineNumber = 0;  // from 1
  TChecksumLine Line;     // Entry or Bad
  // A bad line as it stands, for its report, without its line end and cut to
  // kBadLineTextLength characters; empty for an entry, and for every bad line
  // once the texts kept of a file's bad lines reach kBadLineTextBudget.
  std::wstring Text;
};

// How much of a file's bad lines is kept for their report: each cut to a
// length, and all of them together, in characters, within a budget (8 MiB of
// text), so that a file of garbage lines beside its entries cannot fill the
// memory.
inline constexpr size_t kBadLineTextLength = 1024;
inline constexpr size_t kBadLineTextBudget = size_t{4} << 20;

// Numbers a file's lines, parses them in order and counts what they were.
class TChecksumLineCounter {
 public:
  explicit TChecksumLineCounter(std::optional<TDigestKind> FileKind,
                                TChecksumLineRules Rules = TChecksumLineRules::Lenient)
      : parser_(FileKind, Rules) {}

  // The next line, without its line feed: an entry or a bad line, or none for
  // a skipped line.
  std::optional<TChecksumItem> Take(std::wstring_view Line);
  // The next line when it was too long to be kept whole: a bad line shown
  // by `Start`, the part that was kept; none for a comment (no `Start`).
  std::optional<TChecksumItem> TakeTooLong(std::optional<std::wstring_view> Start);

  size_t LineCount() const { return lines_; }
  size_t EntryCount() const { return entries_; }
  size_t BadLineCount() const { return bad_; }

 private:
  TChecksumItem Bad(TChecksumLine Line, std::wstring_view Shown);

  TChecksumLineParser parser_;
  size_t lines_ = 0;
  size_t entries_ = 0;
  size_t bad_ = 0;
  size_t badTextKept_ = 0;  // characters of bad lines' texts given out
};

// Every entry and every bad line of a text, in order; skipped lines are left
// out. Lines end in LF or CRLF; the last one may have no end. The same as
// TChecksumReader gives for the text's bytes.
std::vector<TChecksumItem> ParseChecksumText(std::wstring_view Text,
                                             std::optional<TDigestKind> FileKind = std::nullopt);

// The system's ANSI code page to text (Windows), or a stand-in.
using TAnsiDecoder = std::wstring (*)(std::string_view Bytes);

// Whether bytes are valid UTF-8 (no overlong form, encoded surrogate, value
// beyond U+10FFFF or cut-off sequence).
bool IsValidUtf8(std::string_view Bytes);

// One line of a checksum file that is not UTF-16, as text: UTF-8 when its
// bytes are valid UTF-8, else the ANSI code page through `Ansi`.
std::wstring DecodeChecksumLine(std::string_view Bytes, TAnsiDecoder Ansi);

// UTF-16 code units as text (on POSIX, UTF-32: pairs joined); a lone
// surrogate is kept as it is.
std::wstring DecodeUtf16Units(std::u16string_view Units);

// A checksum file's bytes as text: UTF-16LE as a whole after its byte-order
// mark; else each line (up to and without its line feed) by itself as
// DecodeChecksumLine decodes it, after a UTF-8 byte-order mark if there is
// one. No byte-order mark remains in the text.
std::wstring DecodeChecksumText(std::string_view Bytes, TAnsiDecoder Ansi);

// The forms of a line that coreutils' sum programs print.
enum class TChecksumLineForm {
  Text,    // "HEX  name"
  Binary,  // "HEX *name"
  Tagged,  // "NAME (name) = HEX", NAME the kind's Name (BSD tag)
};

// One line as coreutils' sum programs print it, with its end (a line feed).
// A name holding a backslash, a line feed or a carriage return has those
// escaped as \\, \n and \r, and the line then begins with a backslash. With
// `Zero` the line ends in a NUL instead and nothing is escaped (coreutils'
// -z). `Name` is written as given; `Kind` names the tag of a Tagged line.
std::wstring FormatChecksumLine(TDigestKind Kind, std::wstring_view Hex, std::wstring_view Name,
                                TChecksumLineForm Form, bool Zero = false);

// One line in coreutils' binary-mode form, "HEX *name" and a line feed,
// in UTF-8, escaped as coreutils escapes. `Name` is written as given.
std::string ChecksumFileLine(std::wstring_view Hex, std::wstring_view Name);

// What a user typed or pasted as the expected digest: surrounding blanks and
// line ends are ignored, and a whole line of a checksum file gives its digest.
struct TExpectedDigest {
  TDigestSet Candidates{};              // the kinds it may be, as a line's
  TDigestKind Kind = TDigestKind::MD5;  // valid when Candidates holds one kind
  std::wstring Hex;
};
std::optional<TExpectedDigest> ParseExpectedDigest(std::wstring_view Text);

}  // namespace korvane
