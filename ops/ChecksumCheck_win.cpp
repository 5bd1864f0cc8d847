#include <algorithm>
#include <deque>
#include <utility>

#include "engine/ListedName.h"
#include "hash/FileDigest.h"
#include "hash/uDigestRoutines.h"
#include "ops/ChecksumCheck.h"
#include "ops/DigestAhead.h"
#include "ops/FileHelpers.h"
#include "ops/WorkerThread.h"
#include "win32/FileViews.h"
#include "win32/LongPath.h"

namespace korvane {

namespace {

// The one kind a check asks for travels in the scan's needs: the SHA that is
// set, or none for MD5.
TTemplateNeeds NeedsOf(TDigestKind kind) {
  TTemplateNeeds needs;
  needs.SHA1 = kind == TDigestKind::SHA1;
  needs.SHA256 = kind == TDigestKind::SHA256;
  needs.SHA384 = kind == TDigestKind::SHA384;
  needs.SHA512 = kind == TDigestKind::SHA512;
  return needs;
}

TDigestKind KindOf(const TTemplateNeeds& needs) {
  if (needs.SHA1) return TDigestKind::SHA1;
  if (needs.SHA256) return TDigestKind::SHA256;
  if (needs.SHA384) return TDigestKind::SHA384;
  if (needs.SHA512) return TDigestKind::SHA512;
  return TDigestKind::MD5;
}

class CheckHooks final : public FileDigestHooks {
 public:
  CheckHooks(const std::atomic<bool>& stop, std::atomic<uint64_t>* fed) : stop_(stop), fed_(fed) {}
  bool StopRequested() override { return stop_.load(); }
  void AfterView(uint64_t done, uint64_t) override {
    if (fed_ != nullptr) *fed_ += done - last_;
    last_ = done;
  }

 private:
  const std::atomic<bool>& stop_;
  std::atomic<uint64_t>* fed_;
  uint64_t last_ = 0;
};

// A helper's digester: only the kind asked for, the tagged text of it when
// the file was read whole (an empty file included).
TFileChecksums DigestForCheck(const std::wstring& path, const TTemplateNeeds& needs,
                              const std::atomic<bool>& stop, const TListedFile& listed) {
  const TDigestKind kind = KindOf(needs);
  TDigestSet kinds{};
  kinds[static_cast<size_t>(kind)] = true;
  CheckHooks hooks(stop, listed.Fed);
  // A small file is read into the helper's own buffer, a larger one mapped.
  const PathDigests digests = DigestFileAt(path, kinds, hooks, listed.Buffer);
  TFileChecksums result;
  result.Size = digests.Size;
  if (digests.End == FileDigestEnd::Complete) {
    AppendTaggedDigest(result.Text, kind, digests.Text[static_cast<size_t>(kind)]);
  }
  return result;
}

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

TCheckResult Judge(const TCheckEntry& entry, const TFileChecksums& sums) {
  if (sums.Text.empty()) {
    return IsExistingFile(entry.Path) ? TCheckResult::UNREADABLE : TCheckResult::MISSING;
  }
  return CompareDigests(ExtractTaggedDigest(sums.Text, entry.Kind), entry.Hex);
}

DWORD ChecksumCheckThread(TChecksumCheckJob& job) noexcept {
  try {
    TDigestAhead ahead(job.Helpers, &DigestForCheck, job.Flags.Stop, &job.Flags.Fed);
    std::deque<size_t> handed;
    const auto takeOldest = [&] {
      const TFileChecksums sums = ahead.TakeOldest();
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
      ahead.Hand(job.Entries[i].Path, NeedsOf(job.Entries[i].Kind));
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
