// The body of one File Checksum run: the chosen digests of one file in a
// single pass over 1 MiB read-only views, with progress in percent.
#pragma once

#include <array>
#include <string>

#include "hash/uDigestRoutines.h"
#include "win32/FunctionRef.h"

namespace korvane {

inline constexpr size_t kFileHashAlgorithms = kDigestKinds;

// Which of MD5, SHA-1, SHA-256, SHA-384 and SHA-512 (in that order) to compute.
using AlgorithmSet = TDigestSet;

inline TDigestKind AlgorithmKind(size_t index) { return DigestKindAt(index); }

// Written by the run only; read after it has ended.
struct FileHashResult {
  // The digest text of each chosen algorithm, by the set's order.
  std::array<std::wstring, kFileHashAlgorithms> Digests;
  // True when every chosen digest was computed over the whole file.
  bool Complete = false;
};

struct FileHashHooks {
  // Receives each progress value, from 0 to 100; values may repeat.
  FunctionRef<void(int)> Report;
  // Runs before every odd-numbered view (the 1st, 3rd, 5th ...).
  FunctionRef<void()> PauseBeforeOddView;
};

// Hashes `path` with the chosen algorithms into `result`. Reports 0 first;
// with nothing chosen it ends there. A file that cannot be opened or mapped
// (an empty file cannot be mapped) leaves the result incomplete and reports
// nothing more; a view that cannot be mapped or read leaves it incomplete
// after the progress reached so far. A complete run ends by reporting 100.
void HashFileWithProgress(const std::wstring& path, const AlgorithmSet& algorithms,
                          FileHashResult& result, const FileHashHooks& hooks);

}  // namespace korvane
