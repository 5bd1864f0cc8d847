// The one loop that digests a whole file: 1 MiB read-only views in order,
// each read under the guard and fed to every chosen digest in one pass, with
// hooks between the views for progress, pauses and a stop.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hash/Digest.h"
#include "hash/DigestKind.h"

namespace korvane {

class DigestCrew;
class MappedFile;

// What a caller may do between views; each does nothing unless overridden.
// The hooks run outside the guarded read and may own what they like.
class FileDigestHooks {
 public:
  virtual ~FileDigestHooks() = default;
  // Asked before each view is mapped (the first one too): true ends the run
  // there, incomplete.
  virtual bool StopRequested() { return false; }
  // Runs after the 1st, 3rd, 5th ... view is mapped and before it is read.
  virtual void BeforeOddView() {}
  // Runs after each view has been fed, with the bytes fed so far and the
  // file's size.
  virtual void AfterView(uint64_t Done, uint64_t Size) {
    static_cast<void>(Done);
    static_cast<void>(Size);
  }
};

enum class FileDigestEnd {
  Complete,  // every byte of the file was fed
  Failed,    // a view could not be mapped, or a read inside one faulted
  Stopped,   // StopRequested said so
};

struct FileDigests {
  FileDigestEnd End = FileDigestEnd::Failed;
  // Bytes of the views fed before the run ended.
  uint64_t Done = 0;
  // The digest of each chosen kind, by TDigestKind, when the run is
  // complete; none otherwise, and for the kinds not chosen.
  TDigests Digests;
};

// A buffer of one view and a byte, owned by one thread and reused for each
// small file it reads; the memory is taken at the first read.
class FileReadBuffer {
 public:
  uint8_t* data();
  static size_t capacity();

 private:
  std::unique_ptr<uint8_t[]> bytes_;
};

// How DigestFileAtPath reads a file; tests force each way.
enum class FileReadWay {
  Chosen,  // a file of at most one view read, a larger one mapped
  Mapped,  // every file through mapped views
};
void ForceFileReadWayForTests(FileReadWay Way);
// Runs on the reading thread between the open and the read of a small file
// (none: nothing); tests change the file there.
void SetBeforeReadForTests(void (*Hook)());

struct PathDigests : FileDigests {
  // The file's size taken when it was opened; none when it could not
  // be opened (End is then Failed).
  std::optional<int64_t> Size;
  // The system's error code of the open that failed (Windows: GetLastError,
  // POSIX: errno); none when the file was opened.
  std::optional<uint32_t> OpenError;
  // The open found no disk file at the path (a pipe, a device) and read
  // nothing from it (MappedFile::NotAFile).
  bool NotAFile = false;
};

// Opens `Path` (read access, read sharing only) and digests the whole file.
// With a buffer, a file of at most one view (1 MiB) is read into it with one
// read, and `ListedSize` (its directory entry's size), when given, stands for
// the size the system would give at the open; a larger file, or one with no
// buffer, is read through mapped views as DigestMappedFile does. The hooks
// run for the read as for one view. A read that gives fewer bytes than the
// size taken at the open is the storage failing under the hash (Failed, as a
// fault inside a view is); a file found longer than its listing is sized and
// read again. An empty file, like one that cannot be mapped, has no digests.
// A file read through views has its kinds spread over the crew's threads
// when one is given (DigestMappedFile below).
PathDigests DigestFileAtPath(const std::wstring& Path, const TDigestSet& Kinds,
                             FileDigestHooks& Hooks, FileReadBuffer* Buffer = nullptr,
                             std::optional<int64_t> ListedSize = std::nullopt,
                             DigestCrew* Crew = nullptr);

// Digests the whole of `File` (opened and mapped; its Size() bytes) with each
// chosen kind. With nothing chosen the views are still read. The objects are
// made by MakeHash and fed with UpdateTogether, so several digests share each
// pass over a view.
FileDigests DigestMappedFile(const MappedFile& File, const TDigestSet& Kinds,
                             FileDigestHooks& Hooks);
// The same with the kinds spread over the crew's threads (DigestCrew.h) when
// they are more than one group's work; the hooks run as above, on the
// caller's thread.
FileDigests DigestMappedFile(const MappedFile& File, const TDigestSet& Kinds,
                             FileDigestHooks& Hooks, DigestCrew* Crew);

// The digest of each kind of `Kinds` over no bytes at all.
TDigests DigestsOfNothing(const TDigestSet& Kinds);

// The digests of the file at `Path`, by kind, read as DigestFileAtPath reads
// it (a small file into `Buffer` when one is given). An empty file is
// complete with the digests of zero bytes.
PathDigests DigestFileAt(const std::wstring& Path, const TDigestSet& Kinds, FileDigestHooks& Hooks,
                         FileReadBuffer* Buffer = nullptr);

}  // namespace korvane
