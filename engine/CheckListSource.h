// What the check reads a checksum file through: its entries and bad lines in
// order, a few at a time, while the file is being read, so that the first
// rows are checked (and shown) while the rest is still read and memory stays
// bounded whatever the file's length. The interface is the streaming
// checksum-file reader's; `OpenCheckList` reads with the line parser of
// ChecksumLines.h meanwhile, and becomes that reader over the file's bytes.
//
// A file that is plainly not a checksum file is given up early: a NUL before
// any entry (random bytes, an image, an archive), or a mebibyte read with bad
// lines and no entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ChecksumLines.h"
#include "hash/DigestKind.h"

namespace korvane {

class TCheckList {
 public:
  virtual ~TCheckList() = default;
  // Appends up to Most items (entries and bad lines) to Out: true when it
  // appended any, false once nothing is left.
  virtual bool Next(std::vector<TChecksumItem>& Out, size_t Most) = 0;
  virtual bool ReadFailed() const = 0;
  // True when the reading ended early because the bytes are no checksum file.
  virtual bool NotAChecksumFile() const = 0;
  virtual uint64_t BytesRead() const = 0;
};

// Where a list's bytes come from.
class TCheckBytes {
 public:
  virtual ~TCheckBytes() = default;
  // Up to Size bytes into Buffer; 0 at the end; none when the read failed.
  virtual std::optional<size_t> Read(void* Buffer, size_t Size) = 0;
};

// The list read from `Bytes`, lines decoded as DecodeChecksumText decodes
// them (UTF-16LE after its mark; else each line UTF-8 when valid, else the
// ANSI code page through `Ansi`).
std::unique_ptr<TCheckList> ReadCheckList(std::unique_ptr<TCheckBytes> Bytes, TAnsiDecoder Ansi);

// A checksum file opened for the check, or the system's error of its open.
struct TCheckListOpen {
  std::unique_ptr<TCheckList> List;
  uint32_t Error = 0;
};
using TCheckListOpener = TCheckListOpen (*)(const std::wstring& Path,
                                            std::optional<TDigestKind> Chosen);

#ifdef _WIN32
// The file at `Path` (any length) with read sharing, read in the ANSI code
// page where a line is not UTF-8. `Chosen` is the caller's kind, if any.
TCheckListOpen OpenCheckList(const std::wstring& Path, std::optional<TDigestKind> Chosen);
#endif

// The path of a name listed in a checksum file in `Folder` (ending in a
// backslash): either slash; under the folder unless absolute ("C:\…", a
// server's share) or rooted ("\dir\f", from the root of the folder's drive).
// *LeavesFolder is set to whether the path lies outside the folder: an
// absolute or rooted name, or ".." parts climbing above it.
std::wstring ResolveCheckName(std::wstring_view Folder, std::wstring_view Name, bool* LeavesFolder);

}  // namespace korvane
