// What korvane-sum asks of the system about the files it is given: the
// expansion of a wildcard, what a name is before it is opened, why an open
// failed, standard input as bytes and as digests.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ChecksumReader.h"
#include "hash/Digest.h"
#include "hash/DigestKind.h"
#include "sum/SumText.h"

namespace korvane {

// The names a wildcard matches (its last part; the folder part as typed is
// kept before each), "." and ".." left out, sorted by name ignoring letter
// case; none when it matches nothing.
std::vector<std::wstring> ExpandWildcard(const std::wstring& Pattern);

struct TPathFacts {
  enum class TWhat { File, Folder, Failed } What = TWhat::Failed;
  int64_t Size = 0;
  TFileError Error = TFileError::NotFound;  // for Failed
};
// What `Name` (as given; a long one is taken to the system in the
// extended-length form) is.
TPathFacts ProbePath(const std::wstring& Name);

// Why `Name` cannot be opened for reading now (opened again to ask).
TFileError OpenErrorOf(const std::wstring& Name);

// A system error as coreutils would word it.
TFileError FileErrorOfCode(DWORD Code);

// Standard input as a byte source (a broken pipe is its end).
class TStdinSource final : public TByteSource {
 public:
  TStdinSource();
  std::optional<size_t> Read(void* Buffer, size_t Size) override;

 private:
  HANDLE handle_;
};

// The digests of `Kinds` over all of standard input; none when a read
// failed or `Stop` was set. `Fed` counts the bytes.
std::optional<TDigests> DigestStdin(const TDigestSet& Kinds, const std::atomic<bool>& Stop,
                                    std::atomic<uint64_t>& Fed);

}  // namespace korvane
