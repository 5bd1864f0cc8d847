// What the check reads a checksum file through: its entries and bad lines in
// order, a few at a time, while the file is being read (the streaming reader
// of ChecksumReader.h), so that the first rows are checked and shown while
// the rest is still read and memory stays bounded whatever the file's length.
// Behind an interface of its own, so that tests can give the runner a list
// that fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ChecksumLines.h"
#include "engine/ChecksumReader.h"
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
using TCheckBytes = TByteSource;

// The list read from `Bytes` by the streaming reader; `FileName` (the
// checksum file's name) and `Chosen` may tell the kind of its entries.
std::unique_ptr<TCheckList> ReadCheckList(std::unique_ptr<TCheckBytes> Bytes,
                                          std::wstring_view FileName,
                                          std::optional<TDigestKind> Chosen, TAnsiDecoder Ansi);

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

}  // namespace korvane
