// Reading a checksum file as it arrives: one chunk of bytes and the current
// line are held, never the whole file, so that a list of any length is read
// and parsed off the window's thread with bounded memory and its first rows
// can be shown while the rest is read. The lines are read as
// ChecksumLines.h says (ParseChecksumText gives the same items for the same
// text); the encoding is decided as DecodeChecksumText decides it.
//
// A file that is plainly not a checksum file is given up early instead of
// being read to its end (NotAChecksumFile): while no entry has been found,
//   - a NUL (a NUL byte, or in a UTF-16 file a NUL character), which no text
//     file holds: random bytes, an image, an archive, a UTF-16 file without
//     its byte-order mark; or
//   - a bad line (or a line grown too long to keep, not a comment) once
//     kChecksumSniffBytes have been read: a text file of something else, or
//     one long line of it.
// A file that has had an entry is always read to its end.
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

// Where a reader's bytes come from.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Up to Size bytes into Buffer; 0 at the end; none when the read failed.
  virtual std::optional<size_t> Read(void* Buffer, size_t Size) = 0;
};

// The file at Path (any length), opened to be read with read sharing; null
// when it cannot be opened (missing, a folder, or open for writing elsewhere
// on Windows).
std::unique_ptr<TByteSource> OpenChecksumFileSource(const std::wstring& Path);

// The bytes a reader asks its source for at a time.
inline constexpr size_t kChecksumReadChunk = 64 * 1024;
// The longest line kept, in the file's bytes: room for the longest name
// Windows has (32767 UTF-16 units, three bytes each in UTF-8) with its digest.
// A longer line is a bad line shown by its start (or skipped, as a comment).
inline constexpr size_t kLongestChecksumLine = 128 * 1024;
// How far a file without an entry is read while it gives only bad lines.
inline constexpr uint64_t kChecksumSniffBytes = 1024 * 1024;

class TChecksumReader {
 public:
  // FileName: the checksum file's name (its extension may tell the kind);
  // Chosen: the caller's explicit kind, if any (taken when the name tells
  // none). A tag on a line tells that line's kind before either.
  // Rules: which lines are skipped (ChecksumLines.h).
  TChecksumReader(TByteSource& Source, std::wstring_view FileName,
                  std::optional<TDigestKind> Chosen, TAnsiDecoder Ansi,
                  TChecksumLineRules Rules = TChecksumLineRules::Lenient);

  // Appends up to Most items (entries and bad lines, in order; skipped lines
  // are left out) to Out: true when it appended any, false once nothing is
  // left (end of file, a failed read, or a file refused as not a checksum
  // file). A failed read drops the line it was in. A Most of 0 is taken as 1.
  bool Next(std::vector<TChecksumItem>& Out, size_t Most);

  bool ReadFailed() const { return failed_; }
  // True when the reader stopped early because the bytes are plainly not a
  // checksum file (see above).
  bool NotAChecksumFile() const { return refused_; }
  // The kind the file's name or the caller gave every untagged entry; none
  // when each is told by its length.
  std::optional<TDigestKind> FileKind() const { return fileKind_; }
  uint64_t BytesRead() const { return bytesRead_; }
  size_t EntryCount() const { return lines_.EntryCount(); }      // so far
  size_t BadLineCount() const { return lines_.BadLineCount(); }  // so far

 private:
  enum class TEncoding { Unknown, Bytes, Utf16 };

  bool Fill();
  void Start();
  // Moves bytes of the chunk into the current line; true when a line ended.
  bool TakeBytes();
  bool TakeUtf16();
  // The current line is complete (or the file ended after it).
  void EndLine(std::vector<TChecksumItem>& Out);
  // Whether the current line's first non-blank is '#'.
  bool LineIsComment() const;
  // Whether to give the file up after a NUL, or after a bad line (or one
  // grown too long); sets the state when so.
  bool Refuse(bool SawNul);

  TByteSource& source_;
  TAnsiDecoder ansi_;
  std::optional<TDigestKind> fileKind_;
  TChecksumLineCounter lines_;
  std::vector<uint8_t> chunk_;
  size_t chunkAt_ = 0;
  size_t chunkEnd_ = 0;
  TEncoding encoding_ = TEncoding::Unknown;
  // The current line: its bytes, or for UTF-16 its units (and the low byte of
  // a unit cut by a chunk's end).
  std::string lineBytes_;
  std::u16string lineUnits_;
  std::optional<uint8_t> lowByte_;
  bool lineStarted_ = false;
  bool tooLong_ = false;
  bool ended_ = false;  // the source is at its end
  bool done_ = false;   // nothing more is given
  bool failed_ = false;
  bool refused_ = false;
  uint64_t bytesRead_ = 0;
};

}  // namespace korvane
