// What users paste as the digest to check a file against, and as the file:
// text copied from a download page, a terminal or another program, read for
// the one digest it gives for the chosen file.
//
// A digest may be written in groups: blanks, tabs, '-' or ':' between groups
// of up to 16 digits of one size (the last may be shorter), "e3b0 c442 ...",
// "E3:B0:C4:...", and it may run over several lines (a wrapped digest). A
// label may stand before it: a kind's name ("sha256 HEX"), or any words
// ended by ':' or '=' ("SHA256:", "SHA-256 checksum:", "sha256 =", and the
// program's own clipboard lines "SHA256 checksum: HEX" and "SHA256 checksum
// value: HEX"); a label that names a kind must agree with the digest's
// length. A whole coreutils or BSD line gives its digest and its name
// (engine/ChecksumLines.h); "-", the name coreutils gives its standard input,
// names nothing.
//
// A block of several lines (a download page's list, a checksum file, the
// program's own report with its "File: NAME" line before the digests) gives
// the digest of the line that names the chosen file, by its name alone,
// whatever the folder or the letter case. When lines name files but none is
// the chosen one, the block's names are told instead. A block without names
// gives its digest when it holds one, or the strongest when it holds
// several of different lengths (one file's MD5, SHA-1 and SHA-256).
//
// Nothing else is guessed: text that is not hex of a known length, a label
// of another kind than the length, two different digests where one is
// wanted, give no digest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "hash/DigestKind.h"

namespace korvane {

enum class TPastedOutcome {
  Digest,      // a digest to check against
  NoDigest,    // none that can be told without guessing
  OtherNames,  // a block whose lines name files, none of them the chosen one
};

struct TPastedDigest {
  TPastedOutcome Outcome = TPastedOutcome::NoDigest;
  // Digest: the kinds it may be (one when a label, a tag or a length that
  // only one kind has tells), and the kind when Candidates holds one.
  TDigestSet Candidates{};
  TDigestKind Kind = TDigestKind::MD5;
  // Digest: its hex digits alone, in the letter case written.
  std::wstring Hex;
  // Digest: the line it begins on, from 1, counting every line of the text.
  size_t LineNumber = 0;
  // Digest: the name its line gives (or the "File:" line above it), as
  // written; empty when none.
  std::wstring Name;
  // OtherNames: each name the block holds, once, in their order.
  std::vector<std::wstring> Names;
};

// The digest in `Text` for the file `ChosenFileName` (a name or a whole
// path; may be empty when no file is chosen yet).
TPastedDigest UnderstandPastedDigest(std::wstring_view Text, std::wstring_view ChosenFileName);

// The path in text pasted into a file field: without surrounding blanks and
// line ends, without the double quotes around it (Explorer's "Copy as
// path"), and a file URL as the path it names, percent-decoded as UTF-8
// ("file:///C:/x%20y.iso" is C:\x y.iso, "file://server/share/x" is
// \\server\share\x). Any other text is given back trimmed.
std::wstring UnderstandPastedPath(std::wstring_view Text);

}  // namespace korvane
