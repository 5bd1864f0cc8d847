// The one loop that digests a whole file: 1 MiB read-only views in order,
// each read under the guard and fed to every chosen digest in one pass, with
// hooks between the views for progress, pauses and a stop.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "hash/DigestKind.h"

namespace korvane {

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
  // The digest text of each chosen kind, by TDigestKind, when the run is
  // complete; empty otherwise, and for the kinds not chosen.
  std::array<std::wstring, kDigestKinds> Text;
};

// Digests the whole of `File` (opened and mapped; its Size() bytes) with each
// chosen kind. With nothing chosen the views are still read. The objects are
// made by MakeHash and fed with UpdateTogether, so several digests share each
// pass over a view.
FileDigests DigestMappedFile(const MappedFile& File, const TDigestSet& Kinds,
                             FileDigestHooks& Hooks);

struct PathDigests : FileDigests {
  // The file's size as reported when it was opened; none when it could not
  // be opened (End is then Failed).
  std::optional<int64_t> Size;
};

// The digests of the file at `Path`, by kind: opened and mapped as
// MappedFile does, then read by DigestMappedFile. An empty file is complete
// with the digests of zero bytes.
PathDigests DigestFileAt(const std::wstring& Path, const TDigestSet& Kinds, FileDigestHooks& Hooks);

}  // namespace korvane
