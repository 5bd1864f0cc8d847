// The file-digest loop on real files: the order of its hooks between views,
// and a stop request, which ends the run between two views without digests.
// Runs natively and in both Windows builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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
      EXPECT_EQ(got.Text[i], digested ? DigestInOnePiece(kind, bytes) : L"") << i;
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
      EXPECT_EQ(got.Text[i], digested ? DigestInOnePiece(DigestKindAt(i), bytes) : L"") << i;
    }
  }
  korvane::FileDigestHooks none;
  const korvane::PathDigests missing =
      korvane::DigestFileAt((dir_ / "missing").wstring(), {true, true, true, true, true}, none);
  EXPECT_EQ(missing.End, FileDigestEnd::Failed);
  EXPECT_FALSE(missing.Size.has_value());
}

}  // namespace
