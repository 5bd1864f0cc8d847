#include "hash/FileDigest.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "hash/ChosenHashes.h"
#include "hash/DigestCrew.h"
#include "hash/HashFactory.h"
#include "hash/UpdateTogether.h"
#include "hash/uDigestRoutines.h"
#include "win32/FileViews.h"
#include "win32/GuardedView.h"

namespace korvane {

namespace {

std::atomic<FileReadWay> gReadWay = FileReadWay::Chosen;
std::atomic<void (*)()> gBeforeRead = nullptr;

// The error of the open that has just failed on this thread.
uint32_t LastOpenError() {
#ifdef _WIN32
  return ::GetLastError();
#else
  return static_cast<uint32_t>(errno);
#endif
}

// The file, opened to be read and sized at most one view, read whole into
// the buffer with one read and digested as one view. False when it has grown
// past one view since it was listed (its Size() is then the new one).
bool DigestReadFile(MappedFile& file, const TDigestSet& kinds, FileDigestHooks& hooks,
                    FileReadBuffer& buffer, FileDigests& result) {
  if (const auto beforeRead = gBeforeRead.load()) beforeRead();
  auto size = static_cast<size_t>(file.Size());
  // A byte more than expected tells a file that has grown since it was
  // listed; it is then sized and read again.
  int64_t read = file.ReadStart(buffer.data(), size + 1);
  if (read > static_cast<int64_t>(size)) {
    if (!file.QuerySize()) return true;
    if (file.Size() > static_cast<int64_t>(kViewSize)) return false;
    size = static_cast<size_t>(file.Size());
    read = file.ReadStart(buffer.data(), size);
  }
  // Short: the storage failed, or the file was cut short, under the read.
  // Empty: no digests, as for a file that cannot be mapped.
  if (read < static_cast<int64_t>(size) || size == 0) return true;
  // Asked as before a view; the bytes are in hand by then, which costs
  // nothing for a file this small.
  if (hooks.StopRequested()) {
    result.End = FileDigestEnd::Stopped;
    return true;
  }
  hooks.BeforeOddView();
  TChosenHashes hashes(kinds);
  hashes.Feed(buffer.data(), size);
  result.Done = size;
  hooks.AfterView(result.Done, size);
  hashes.Finish(result.Digests);
  result.End = FileDigestEnd::Complete;
  return true;
}

}  // namespace

uint8_t* FileReadBuffer::data() {
  if (!bytes_) bytes_ = std::make_unique<uint8_t[]>(capacity());
  return bytes_.get();
}

size_t FileReadBuffer::capacity() { return kViewSize + 1; }

void ForceFileReadWayForTests(FileReadWay Way) { gReadWay = Way; }

void SetBeforeReadForTests(void (*Hook)()) { gBeforeRead = Hook; }

PathDigests DigestFileAtPath(const std::wstring& Path, const TDigestSet& Kinds,
                             FileDigestHooks& Hooks, FileReadBuffer* Buffer,
                             std::optional<int64_t> ListedSize, DigestCrew* Crew) {
  PathDigests result;
  MappedFile file;
  const bool read = Buffer != nullptr && gReadWay.load() == FileReadWay::Chosen &&
                    (!ListedSize || (*ListedSize >= 0 && *ListedSize <= int64_t{kViewSize}));
  if (!(read ? file.OpenToRead(Path, ListedSize) : file.Open(Path))) {
    result.OpenError = LastOpenError();
    result.NotAFile = file.NotAFile();
    return result;
  }
  result.Size = file.Size();
  if (read && file.Size() <= int64_t{kViewSize}) {
    // A size asked of the system needs no read to tell an empty file; a
    // listed one may have grown since.
    if (file.Size() == 0 && !ListedSize) return result;
    const bool whole = DigestReadFile(file, Kinds, Hooks, *Buffer, result);
    result.Size = file.Size();
    if (whole) return result;
  }
  if (!file.Map()) return result;
  static_cast<FileDigests&>(result) = DigestMappedFile(file, Kinds, Hooks, Crew);
  return result;
}

namespace {

// One group's part of one view, handed to the thread that feeds it.
struct TGroupFeed {
  THash* const* Hashes = nullptr;
  size_t Count = 0;
  const uint8_t* Data = nullptr;
  size_t Length = 0;
  bool Read = false;
};

void FeedGroup(TGroupFeed& feed) noexcept {
  // Only raw pointers and numbers inside: nothing here needs a destructor.
  THash* const* hashes = feed.Hashes;
  const size_t count = feed.Count;
  const uint8_t* data = feed.Data;
  const size_t length = feed.Length;
  feed.Read = ReadViewGuarded(data, length, [hashes, count, data, length] {
    UpdateTogether(hashes, count, data, static_cast<uint32_t>(length));
  });
}

void FeedGroupJob(void* context) noexcept { FeedGroup(*static_cast<TGroupFeed*>(context)); }

}  // namespace

FileDigests DigestMappedFile(const MappedFile& File, const TDigestSet& Kinds,
                             FileDigestHooks& Hooks, DigestCrew* Crew) {
  std::vector<TDigestSet> groups = Crew != nullptr ? SplitDigestGroups(Kinds, Crew->MostGroups())
                                                   : std::vector<TDigestSet>{Kinds};
  // The helper of each group after the first; a group whose helper cannot be
  // started is fed by the caller with the first.
  if (groups.size() > kMostDigestGroups) groups.resize(kMostDigestGroups);
  std::array<CrewThread*, kMostDigestGroups> helpers{};
  for (size_t g = 1; g < groups.size(); ++g) {
    helpers[g] = Crew->Helper(g);
    if (helpers[g] == nullptr) {
      for (size_t i = 0; i < kDigestKinds; ++i) groups[0][i] = groups[0][i] || groups[g][i];
      groups[g] = TDigestSet{};
    }
  }
  std::vector<TChosenHashes> hashes;
  hashes.reserve(groups.size());
  for (const TDigestSet& group : groups) hashes.emplace_back(group);
  const size_t used = std::min(hashes.size(), kMostDigestGroups);

  FileDigests result;
  std::array<TGroupFeed, kMostDigestGroups> feeds{};
  const auto size = static_cast<uint64_t>(File.Size());
  uint64_t views = 0;
  while (result.Done < size) {
    if (Hooks.StopRequested()) {
      result.End = FileDigestEnd::Stopped;
      return result;
    }
    ++views;
    const auto length = static_cast<size_t>(std::min<uint64_t>(size - result.Done, kViewSize));
    const FileView view = File.View(result.Done, length);
    if (!view) return result;
    if (views % 2 == 1) Hooks.BeforeOddView();
    for (size_t g = 0; g < used; ++g) {
      feeds[g] = TGroupFeed{hashes[g].data(), hashes[g].count(), view.data(), length, true};
      if (g > 0 && hashes[g].count() > 0) helpers[g]->Hand(&FeedGroupJob, &feeds[g]);
    }
    FeedGroup(feeds[0]);
    bool read = feeds[0].Read;
    for (size_t g = 1; g < used; ++g) {
      if (hashes[g].count() == 0) continue;
      helpers[g]->Wait();
      read = read && feeds[g].Read;
    }
    // The view is released only here, once every group has returned.
    if (!read) return result;
    result.Done += length;
    Hooks.AfterView(result.Done, size);
  }
  for (TChosenHashes& group : hashes) group.Finish(result.Digests);
  result.End = FileDigestEnd::Complete;
  return result;
}

FileDigests DigestMappedFile(const MappedFile& File, const TDigestSet& Kinds,
                             FileDigestHooks& Hooks) {
  return DigestMappedFile(File, Kinds, Hooks, nullptr);
}

TDigests DigestsOfNothing(const TDigestSet& Kinds) {
  FileDigests none;
  TChosenHashes(Kinds).Finish(none.Digests);
  none.End = FileDigestEnd::Complete;
  return none.Digests;
}

PathDigests DigestFileAt(const std::wstring& Path, const TDigestSet& Kinds, FileDigestHooks& Hooks,
                         FileReadBuffer* Buffer) {
  PathDigests result = DigestFileAtPath(Path, Kinds, Hooks, Buffer);
  // An empty file is read whole at once; its digests are those of no bytes.
  if (result.Size == 0 && result.End == FileDigestEnd::Failed) {
    TChosenHashes(Kinds).Finish(result.Digests);
    result.End = FileDigestEnd::Complete;
  }
  return result;
}

}  // namespace korvane
