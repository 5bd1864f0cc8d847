// The file-digest loop on real files: the order of its hooks between views,
// and a stop request, which ends the run between two views without digests.
// Runs natively and in both Windows builds.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "hash/DigestCrew.h"
#include "hash/FileDigest.h"
#include "hash/HashFactory.h"
#include "hash/uDigestRoutines.h"
#include "win32/FileViews.h"

namespace {

namespace fs = std::filesystem;
using korvane::FileDigestEnd;
using korvane::kViewSize;

// Records every hook call as one letter (S stop asked, P pause, V view fed)
// and asks to stop at the given question (counting from 1; 0 never).
class RecordingHooks final : public korvane::FileDigestHooks {
 public:
  RecordingHooks(int stopAt, uint64_t size) : size_(size), stopAt_(stopAt) {}

  bool StopRequested() override {
    calls += 'S';
    return ++asked_ == stopAt_;
  }
  void BeforeOddView() override { calls += 'P'; }
  void AfterView(uint64_t done, uint64_t size) override {
    calls += 'V';
    done_.push_back(done);
    EXPECT_EQ(size, size_);
  }

  std::string calls;
  std::vector<uint64_t> done_;

 private:
  uint64_t size_;
  int stopAt_;
  int asked_ = 0;
};

class FileDigestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("korvane-loop-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::wstring Write(const std::vector<char>& bytes) {
    const fs::path path = dir_ / "data.bin";
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.wstring();
  }

  fs::path dir_;
};

std::vector<char> Pattern(size_t size) {
  std::vector<char> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

std::wstring DigestInOnePiece(TDigestKind kind, const std::vector<char>& bytes) {
  const auto hash = MakeHash(kind);
  hash->Init();
  hash->Update(bytes.data(), static_cast<uint32_t>(bytes.size()));
  uint8_t digest[64];
  hash->Final(digest);
  return DigestToHex(digest, DigestTextLength(kind) / 2);
}

TEST_F(FileDigestTest, StopEndsTheRunBetweenViewsWithoutDigests) {
  // Three views, the last one short.
  const std::vector<char> bytes = Pattern(2 * kViewSize + 4321);
  const std::wstring path = Write(bytes);
  const uint64_t size = bytes.size();
  struct Case {
    int stopAt;
    FileDigestEnd end;
    std::string calls;
    std::vector<uint64_t> done;
  };
  const Case cases[] = {
      {1, FileDigestEnd::Stopped, "S", {}},
      {2, FileDigestEnd::Stopped, "SPVS", {kViewSize}},
      {3, FileDigestEnd::Stopped, "SPVSVS", {kViewSize, 2 * kViewSize}},
      // Asked before each view only: nothing after the last one to stop.
      {4, FileDigestEnd::Complete, "SPVSVSPV", {kViewSize, 2 * kViewSize, size}},
      {0, FileDigestEnd::Complete, "SPVSVSPV", {kViewSize, 2 * kViewSize, size}},
  };
  const TDigestSet kinds = {true, false, true, false, true};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stop at question " << c.stopAt);
    korvane::MappedFile file;
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(file.Map());
    RecordingHooks hooks(c.stopAt, size);
    const korvane::FileDigests got = korvane::DigestMappedFile(file, kinds, hooks);
    EXPECT_EQ(got.End, c.end);
    EXPECT_EQ(hooks.calls, c.calls);
    EXPECT_EQ(hooks.done_, c.done);
    EXPECT_EQ(got.Done, c.done.empty() ? 0 : c.done.back());
    for (size_t i = 0; i < kDigestKinds; ++i) {
      const TDigestKind kind = DigestKindAt(i);
      const bool digested = c.end == FileDigestEnd::Complete && kinds[i];
      EXPECT_EQ(korvane::DigestText(got.Digests[i]), digested ? DigestInOnePiece(kind, bytes) : L"")
          << i;
    }
  }
}

TEST_F(FileDigestTest, StoppedChecksumsHaveTheSizeButNoText) {
  const std::vector<char> bytes = Pattern(kViewSize + 1);
  const std::wstring path = Write(bytes);
  RecordingHooks stopSecond(2, bytes.size());
  const TFileChecksums stopped = GenerateFileChecksums(path, -1, -1, -1, -1, stopSecond);
  EXPECT_EQ(stopped.Text, L"");
  EXPECT_EQ(stopped.Size, static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(stopSecond.calls, "SPVS");

  RecordingHooks never(0, bytes.size());
  const TFileChecksums whole = GenerateFileChecksums(path, 0, -1, 0, 0, never);
  std::wstring expected;
  AppendTaggedDigest(expected, TDigestKind::MD5, DigestInOnePiece(TDigestKind::MD5, bytes));
  AppendTaggedDigest(expected, TDigestKind::SHA256, DigestInOnePiece(TDigestKind::SHA256, bytes));
  EXPECT_EQ(whole.Text, expected);
  EXPECT_EQ(whole.Size, static_cast<int64_t>(bytes.size()));
}

TEST_F(FileDigestTest, ByPathOnlyTheKindsAskedWithSizeAndStop) {
  struct Case {
    size_t size;
    TDigestSet kinds;
    int stopAt;
    FileDigestEnd end;
  };
  const Case cases[] = {
      {kViewSize + 1, {false, false, true, false, false}, 0, FileDigestEnd::Complete},
      {3, {true, true, true, true, true}, 0, FileDigestEnd::Complete},
      // An empty file has the digests of no bytes.
      {0, {true, false, false, false, true}, 0, FileDigestEnd::Complete},
      {kViewSize + 1, {false, false, false, false, true}, 2, FileDigestEnd::Stopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, stop at " << c.stopAt);
    const std::vector<char> bytes = Pattern(c.size);
    RecordingHooks hooks(c.stopAt, c.size);
    const korvane::PathDigests got = korvane::DigestFileAt(Write(bytes), c.kinds, hooks);
    EXPECT_EQ(got.End, c.end);
    EXPECT_EQ(got.Size, static_cast<int64_t>(c.size));
    for (size_t i = 0; i < kDigestKinds; ++i) {
      const bool digested = c.end == FileDigestEnd::Complete && c.kinds[i];
      EXPECT_EQ(korvane::DigestText(got.Digests[i]),
                digested ? DigestInOnePiece(DigestKindAt(i), bytes) : L"")
          << i;
    }
  }
  korvane::FileDigestHooks none;
  const korvane::PathDigests missing =
      korvane::DigestFileAt((dir_ / "missing").wstring(), {true, true, true, true, true}, none);
  EXPECT_EQ(missing.End, FileDigestEnd::Failed);
  EXPECT_FALSE(missing.Size.has_value());
}

}  // namespace

namespace korvane_read_way {

using korvane::FileReadWay;

// Every run below with the read way forced, put back when the test ends.
class ReadWay {
 public:
  explicit ReadWay(FileReadWay way) { korvane::ForceFileReadWayForTests(way); }
  ~ReadWay() { korvane::ForceFileReadWayForTests(FileReadWay::Chosen); }
  ReadWay(const ReadWay&) = delete;
  ReadWay& operator=(const ReadWay&) = delete;
};

struct PathRun {
  korvane::PathDigests got;
  std::string calls;
};

PathRun DigestAtPath(const std::wstring& path, const TDigestSet& kinds, uint64_t size,
                     korvane::FileReadBuffer* buffer, std::optional<int64_t> listed) {
  RecordingHooks hooks(0, size);
  PathRun run{korvane::DigestFileAtPath(path, kinds, hooks, buffer, listed), {}};
  run.calls = hooks.calls;
  return run;
}

}  // namespace korvane_read_way

// Files of at most one view read into the caller's buffer give what the
// mapped views give: the digests, the size, the hooks as for one view, an
// empty file without digests; a listing that no longer fits the file is
// corrected by the read, and a larger file is read through views.
TEST_F(FileDigestTest, SmallFilesReadGiveWhatTheMappedViewsGive) {
  using namespace korvane_read_way;
  const TDigestSet all = {true, true, true, true, true};
  korvane::FileReadBuffer buffer;
  for (const size_t size : {size_t{0}, size_t{1}, size_t{55}, size_t{64} << 10, kViewSize - 1,
                            kViewSize, kViewSize + 1, 2 * kViewSize + 3}) {
    SCOPED_TRACE(testing::Message() << size << " bytes");
    const std::vector<char> bytes = Pattern(size);
    const std::wstring path = Write(bytes);
    PathRun mapped;
    {
      const ReadWay way(FileReadWay::Mapped);
      mapped = DigestAtPath(path, all, size, &buffer, static_cast<int64_t>(size));
    }
    EXPECT_EQ(mapped.got.Size, static_cast<int64_t>(size));
    EXPECT_EQ(mapped.got.End, size == 0 ? FileDigestEnd::Failed : FileDigestEnd::Complete);
    for (size_t i = 0; i < kDigestKinds && size > 0; ++i) {
      EXPECT_EQ(korvane::DigestText(mapped.got.Digests[i]),
                DigestInOnePiece(DigestKindAt(i), bytes))
          << i;
    }
    // Listed right, listed too small or too large (the file changed since it
    // was listed: it grew, or it was cut before it was opened), or not
    // listed at all.
    for (const std::optional<int64_t> listed :
         {std::optional<int64_t>(size), std::optional<int64_t>(size / 2), std::optional<int64_t>(),
          std::optional<int64_t>(size + 7)}) {
      SCOPED_TRACE(testing::Message() << "listed " << (listed ? *listed : -1));
      const PathRun read = DigestAtPath(path, all, size, &buffer, listed);
      if (listed && *listed > static_cast<int64_t>(size) &&
          *listed <= static_cast<int64_t>(kViewSize)) {
        // Fewer bytes than the size taken at the open: the storage failing
        // under the read.
        EXPECT_EQ(read.got.End, FileDigestEnd::Failed);
        EXPECT_EQ(read.got.Digests, korvane::FileDigests{}.Digests);
        EXPECT_EQ(read.got.Size, *listed);
        continue;
      }
      EXPECT_EQ(read.got.End, mapped.got.End);
      EXPECT_EQ(read.got.Digests, mapped.got.Digests);
      EXPECT_EQ(read.got.Done, mapped.got.Done);
      EXPECT_EQ(read.got.Size, mapped.got.Size);
      EXPECT_EQ(read.calls, mapped.calls);
    }
  }
}

// Without a buffer the file is always mapped; a missing file has no size.
TEST_F(FileDigestTest, WithoutABufferOrAFileNothingIsRead) {
  using namespace korvane_read_way;
  const std::vector<char> bytes = Pattern(100);
  const std::wstring path = Write(bytes);
  const TDigestSet md5 = {true, false, false, false, false};
  const PathRun mapped = DigestAtPath(path, md5, 100, nullptr, 100);
  EXPECT_EQ(korvane::DigestText(mapped.got.Digests[0]), DigestInOnePiece(TDigestKind::MD5, bytes));
  korvane::FileReadBuffer buffer;
  const PathRun missing = DigestAtPath(path + L"-missing", md5, 0, &buffer, 100);
  EXPECT_EQ(missing.got.Size, std::nullopt);
  EXPECT_EQ(missing.got.End, FileDigestEnd::Failed);
  EXPECT_EQ(missing.calls, "");
}

// The kinds spread over one, two and three threads give what one thread
// gives, for every set of kinds, with the hooks between the same views, and
// a stop between two views ends every group there.
TEST_F(FileDigestTest, KindsSpreadOverThreadsGiveWhatOneThreadGives) {
  const std::vector<char> bytes = Pattern(2 * kViewSize + 4321);
  const std::wstring path = Write(bytes);
  std::array<std::wstring, kDigestKinds> alone;
  for (size_t i = 0; i < kDigestKinds; ++i) alone[i] = DigestInOnePiece(DigestKindAt(i), bytes);
  for (unsigned subset = 1; subset < (1u << kDigestKinds); ++subset) {
    TDigestSet kinds{};
    for (size_t i = 0; i < kDigestKinds; ++i) kinds[i] = (subset & (1u << i)) != 0;
    for (const size_t groups : {size_t{1}, size_t{2}, size_t{3}}) {
      for (const int stopAt : {0, 2}) {
        SCOPED_TRACE(testing::Message()
                     << "kinds " << subset << ", " << groups << " threads, stop at " << stopAt);
        korvane::ForceDigestGroupsForTests(groups);
        korvane::DigestCrew crew;
        korvane::MappedFile file;
        ASSERT_TRUE(file.Open(path) && file.Map());
        RecordingHooks hooks(stopAt, bytes.size());
        const korvane::FileDigests got = korvane::DigestMappedFile(file, kinds, hooks, &crew);
        EXPECT_EQ(hooks.calls, stopAt == 0 ? "SPVSVSPV" : "SPVS");
        EXPECT_EQ(got.End, stopAt == 0 ? FileDigestEnd::Complete : FileDigestEnd::Stopped);
        for (size_t i = 0; i < kDigestKinds; ++i) {
          EXPECT_EQ(korvane::DigestText(got.Digests[i]), kinds[i] && stopAt == 0 ? alone[i] : L"")
              << i;
        }
      }
    }
  }
  korvane::ForceDigestGroupsForTests(0);
}

// How the kinds are grouped, by the threads there are.
TEST(DigestGroups, SplitByWhatIsFedTogether) {
  using korvane::SplitDigestGroups;
  const TDigestSet all = {true, true, true, true, true};
  const TDigestSet fast = {true, true, true, false, false};
  const TDigestSet wide = {false, false, false, true, true};
  const TDigestSet md5 = {true, false, false, false, false};
  const TDigestSet shas = {false, true, true, false, false};
  const TDigestSet sha384 = {false, false, false, true, false};
  const TDigestSet sha512 = {false, false, false, false, true};
  const TDigestSet md5AndSha512 = {true, false, false, false, true};
  EXPECT_EQ(SplitDigestGroups(all, 1), std::vector<TDigestSet>{all});
  EXPECT_EQ(SplitDigestGroups(all, 2), (std::vector<TDigestSet>{fast, wide}));
  EXPECT_EQ(SplitDigestGroups(all, 3), (std::vector<TDigestSet>{fast, sha384, sha512}));
  EXPECT_EQ(SplitDigestGroups(fast, 3), (std::vector<TDigestSet>{md5, shas}));
  EXPECT_EQ(SplitDigestGroups(md5AndSha512, 3), (std::vector<TDigestSet>{md5, sha512}));
  EXPECT_EQ(SplitDigestGroups(wide, 2), (std::vector<TDigestSet>{sha384, sha512}));
  EXPECT_EQ(SplitDigestGroups(md5, 3), std::vector<TDigestSet>{md5});
}
