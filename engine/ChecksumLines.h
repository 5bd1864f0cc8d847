// Checksum files, the lists of digests and names that coreutils' md5sum,
// sha1sum, sha256sum, sha384sum and sha512sum write and check:
//
//   HEX  name                 text mode
//   HEX *name                 binary mode
//   SHA256 (name) = HEX       BSD tag (MD5, SHA1, SHA256, SHA384, SHA512)
//
// A name holding a backslash, a line feed or a carriage return is written
// with those escaped as \\, \n and \r, and its line then begins with a
// backslash (in either form). Blank lines and lines beginning with '#' are
// skipped; any other line is a bad line. The kind of a digest is told by its
// length (32 MD5, 40 SHA-1, 64 SHA-256, 96 SHA-384, 128 SHA-512 hex digits, in
// either letter case); a tag must agree with it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hash/DigestKind.h"

namespace korvane {

// The kind of a digest text by its length, when every character is a hex
// digit; none otherwise.
std::optional<TDigestKind> DigestKindOfHex(std::wstring_view Hex);

enum class TChecksumLineKind {
  Entry,  // a digest and a name
  Skip,   // blank or a comment
  Bad,    // none of the forms
};

struct TChecksumLine {
  TChecksumLineKind Kind = TChecksumLineKind::Bad;
  TDigestKind Digest = TDigestKind::MD5;
  std::wstring Hex;   // as written
  std::wstring Name;  // unescaped, as written otherwise (either slash)
};

// One line, without its line feed; a carriage return at its end is dropped.
TChecksumLine ParseChecksumLine(std::wstring_view Line);

struct TChecksumItem {
  size_t LineNumber = 0;  // from 1
  TChecksumLine Line;     // Entry or Bad
  std::wstring Text;      // the line as it stands (for a bad line's report)
};

// Every entry and every bad line of a text, in order; skipped lines are left
// out. Lines end in LF or CRLF; the last one may have no end.
std::vector<TChecksumItem> ParseChecksumText(std::wstring_view Text);

// The system's ANSI code page to text (Windows), or a stand-in.
using TAnsiDecoder = std::wstring (*)(std::string_view Bytes);

// A checksum file's bytes as text: UTF-16LE after its byte-order mark, UTF-8
// after its mark, UTF-8 when the bytes are valid UTF-8, else the ANSI code
// page through `Ansi`. No byte-order mark remains in the text.
std::wstring DecodeChecksumText(std::string_view Bytes, TAnsiDecoder Ansi);

// One line in coreutils' binary-mode form, "HEX *name" and a line feed,
// in UTF-8, escaped as coreutils escapes. `Name` is written as given.
std::string ChecksumFileLine(std::wstring_view Hex, std::wstring_view Name);

// What a user typed or pasted as the expected digest: surrounding blanks and
// line ends are ignored, and a whole line of a checksum file gives its digest.
struct TExpectedDigest {
  TDigestKind Kind = TDigestKind::MD5;
  std::wstring Hex;
};
std::optional<TExpectedDigest> ParseExpectedDigest(std::wstring_view Text);

}  // namespace korvane
