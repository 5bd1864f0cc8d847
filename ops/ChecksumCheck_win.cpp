#include <algorithm>
#include <deque>
#include <utility>

#include "engine/DigestAhead.h"
#include "engine/ListedName.h"
#include "ops/ChecksumCheck.h"
#include "ops/FileHelpers.h"
#include "ops/WorkerThread.h"
#include "win32/FileViews.h"
#include "win32/LongPath.h"

namespace korvane {

namespace {

// The system's ANSI code page to text.
std::wstring AnsiToWide(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length =
      ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(std::max(length, 0)), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        length);
  return text;
}

// The whole file's bytes; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  MappedFile file;
  if (!file.Open(PathForFileApi(path))) return std::nullopt;
  std::string bytes;
  if (file.Size() == 0) return bytes;
  if (!file.Map()) return std::nullopt;
  bytes.reserve(static_cast<size_t>(file.Size()));
  for (uint64_t at = 0; at < static_cast<uint64_t>(file.Size());) {
    const auto length =
        static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(file.Size()) - at, kViewSize));
    const FileView view = file.View(at, length);
    if (!view) return std::nullopt;
    bytes.append(reinterpret_cast<const char*>(view.data()), length);
    at += length;
  }
  return bytes;
}

// The folder of a path, ending in a backslash.
std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// A listed name as a path: either slash, relative to the checksum file's
// folder unless it is absolute or rooted (ListedName.h).
std::wstring ListedPath(const std::wstring& folder, std::wstring name) {
  return PathForFileApi(ResolveListedName(folder, name, nullptr));
}

TCheckResult Judge(const TCheckEntry& entry, const TDigestResult& sums) {
  const std::optional<TDigest>& digest = sums.Digests[DigestKindIndex(entry.Kind)];
  if (!sums.Complete() || !digest) {
    return IsExistingFile(entry.Path) ? TCheckResult::UNREADABLE : TCheckResult::MISSING;
  }
  return CompareDigests(digest->Hex(), entry.Hex);
}

DWORD ChecksumCheckThread(TChecksumCheckJob& job) noexcept {
  try {
    // Small files are read into each helper's own buffer, larger ones mapped.
    TDigestAhead ahead(job.Helpers, nullptr, job.Flags.Stop, &job.Flags.Fed);
    std::deque<size_t> handed;
    const auto takeOldest = [&] {
      const TDigestResult sums = ahead.TakeOldest();
      const size_t index = handed.front();
      handed.pop_front();
      // A file cut short by the stop has no result.
      if (job.Flags.Stop) return;
      if (job.Push({index, Judge(job.Entries[index], sums)}) && job.Window) {
        ::PostMessageW(job.Window, job.Message, job.RunId, 0);
      }
    };
    for (size_t i = 0; i < job.Entries.size() && !job.Flags.Stop; ++i) {
      while (ahead.Full()) takeOldest();
      ahead.Hand({job.Entries[i].Path, OnlyDigestKind(job.Entries[i].Kind), std::nullopt});
      handed.push_back(i);
    }
    while (!handed.empty()) takeOldest();
  } catch (...) {
    // Out of memory or a failing hash object: the check ends here, with the
    // results found so far.
  }
  job.Finished = true;
  if (job.Window) ::PostMessageW(job.Window, job.Message, job.RunId, 0);
  return 0;
}

}  // namespace

bool TChecksumCheckJob::Push(TCheckOutcome outcome) {
  const SrwLock::Exclusive hold(lock_);
  const bool wasEmpty = queue_.empty();
  queue_.push_back(outcome);
  return wasEmpty;
}

std::vector<TCheckOutcome> TChecksumCheckJob::TakeAll() {
  std::vector<TCheckOutcome> taken;
  const SrwLock::Exclusive hold(lock_);
  taken.swap(queue_);
  return taken;
}

TCheckResult CompareDigests(std::wstring_view Actual, std::wstring_view Expected) {
  if (Actual.empty() || Actual.size() != Expected.size()) return TCheckResult::FAILED;
  for (size_t i = 0; i < Actual.size(); ++i) {
    wchar_t a = Actual[i];
    wchar_t e = Expected[i];
    if (a >= L'a' && a <= L'z') a = static_cast<wchar_t>(a - 32);
    if (e >= L'a' && e <= L'z') e = static_cast<wchar_t>(e - 32);
    if (a != e) return TCheckResult::FAILED;
  }
  return TCheckResult::OK;
}

std::optional<TChecksumListing> ReadChecksumListing(const std::wstring& path) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  const std::wstring folder = FolderOf(path);
  TChecksumListing listing;
  listing.Items = ParseChecksumText(DecodeChecksumText(*bytes, &AnsiToWide));
  for (size_t i = 0; i < listing.Items.size(); ++i) {
    const TChecksumLine& line = listing.Items[i].Line;
    if (line.Kind != TChecksumLineKind::Entry) continue;
    listing.Entries.push_back({ListedPath(folder, line.Name), line.Digest, line.Hex});
    listing.EntryItems.push_back(i);
  }
  return listing;
}

UniqueHandle StartChecksumCheck(const std::shared_ptr<TChecksumCheckJob>& job) {
  return StartJobThread<TChecksumCheckJob, &ChecksumCheckThread>(job);
}

}  // namespace korvane
