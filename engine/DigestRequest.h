// One file's digests asked of the engine, and what comes back: the request
// names the file, the kinds and the size its listing gave; the result holds
// the digests as values, the size taken at the open and how the run ended.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "hash/Digest.h"
#include "hash/DigestKind.h"
#include "hash/FileDigest.h"

namespace korvane {

class DigestCrew;

struct TDigestRequest {
  std::wstring Path;  // the form to open
  TDigestSet Kinds{};
  // The size the file's directory entry gave; none: asked of the system.
  std::optional<int64_t> ListedSize;
};

struct TDigestResult {
  FileDigestEnd End = FileDigestEnd::Failed;
  // The size taken when the file was opened; none when it could not be.
  std::optional<int64_t> Size;
  // The digest of each kind asked for, when the run is complete.
  TDigests Digests;
  // Why the open failed, as the system said it (PathDigests::OpenError);
  // none when the file was opened.
  std::optional<uint32_t> OpenError;
  // The path led to no disk file (a pipe, a device), which was closed unread.
  bool NotAFile = false;

  bool Complete() const noexcept { return End == FileDigestEnd::Complete; }
  bool Opened() const noexcept { return Size.has_value(); }
};

// The sizes of the files opened over a run, each taken as its first bytes
// are fed (a caller's progress over bytes before the files end).
struct TDigestSizes {
  std::atomic<uint64_t> Bytes = 0;
  std::atomic<uint64_t> Files = 0;
};

// What the thread that digests a file lends to it.
struct TDigestLoan {
  // The thread's own buffer for small files, read with one read; none: every
  // file is read through mapped views.
  FileReadBuffer* Buffer = nullptr;
  // Threads the file's kinds may be spread over when it is read through
  // views; none: the calling thread alone.
  DigestCrew* Crew = nullptr;
  // Bytes fed so far over a whole run, for a caller that shows its progress;
  // none: not counted.
  std::atomic<uint64_t>* Fed = nullptr;
  // The sizes of the files fed over a whole run; none: not counted.
  TDigestSizes* Sizes = nullptr;
};

// Digests one request, asking `Stop` before each view.
using TFileDigester = TDigestResult (*)(const TDigestRequest& Request,
                                        const std::atomic<bool>& Stop, const TDigestLoan& Loan);

// The engine's own digester: the file read as DigestFileAtPath reads it, the
// stop flag asked before each view, the bytes fed added to Loan.Fed and
// the file's size to Loan.Sizes once its first bytes are fed. An
// empty file is complete with the digests of no bytes.
TDigestResult DigestRequested(const TDigestRequest& Request, const std::atomic<bool>& Stop,
                              const TDigestLoan& Loan = {});
// The same with the caller's hooks between the views (Loan.Fed and
// Loan.Sizes unused).
TDigestResult DigestRequested(const TDigestRequest& Request, FileDigestHooks& Hooks,
                              const TDigestLoan& Loan = {});

}  // namespace korvane
