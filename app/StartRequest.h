// What the command line asks of the program: a file to hash, or with the
// switch "/check" a checksum file to open in the Check checksums window.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

enum class TStartKind {
  None,   // no file named
  Hash,   // the file's digests on the File Checksum tab
  Check,  // the Check checksums window with the checksum file (or none)
};

struct TStartRequest {
  TStartKind Kind = TStartKind::None;
  // The file as the command line names it, every "*" turned into a blank
  // (the form in which the Explorer library names a file with blanks).
  std::wstring Path;
};

// The switch, in any letter case, that asks for the Check checksums window
// with the file named after it.
inline constexpr std::wstring_view kCheckSwitch = L"/check";

// "/check FILE" (FILE may be left out) asks for Check, any other first
// argument names a file to hash.
TStartRequest ReadStartRequest(std::wstring_view commandLine);

// What a second start hands to the running instance: the same, but a file
// to hash that is a checksum file by its name (a kind's extension, or a
// name such as SHA256SUMS) is opened in the Check checksums window instead.
TStartRequest HandOverRequest(std::wstring_view commandLine);

}  // namespace korvane
