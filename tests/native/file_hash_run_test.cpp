// The body of a File Checksum run over real files: the chosen digests against
// OpenSSL, the progress it reports, its pauses, and a file cut short under it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ops/FileHashRun.h"

namespace {

namespace fs = std::filesystem;
using korvane::AlgorithmSet;
using korvane::FileHashResult;
using korvane::HashFileWithProgress;

constexpr size_t kMiB = 1048576;

std::vector<unsigned char> Pattern(size_t size) {
  std::vector<unsigned char> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i % 251);
  return bytes;
}

std::wstring OpenSslHex(const EVP_MD* md, const std::vector<unsigned char>& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, md, nullptr);
  static const char kHex[] = "0123456789ABCDEF";
  std::wstring text;
  for (unsigned i = 0; i < length; ++i) {
    text += static_cast<wchar_t>(kHex[digest[i] >> 4]);
    text += static_cast<wchar_t>(kHex[digest[i] & 15]);
  }
  return text;
}

const EVP_MD* Oracle(size_t index) {
  const EVP_MD* all[] = {EVP_md5(), EVP_sha1(), EVP_sha256(), EVP_sha384(), EVP_sha512()};
  return all[index];
}

// Runs the body and records what it reports and how often it pauses.
struct RecordedRun {
  FileHashResult Result;
  std::vector<int> Progress;
  int Pauses = 0;

  RecordedRun(const fs::path& path, const AlgorithmSet& set) {
    std::function<void()> none;
    Start(path, set, none);
  }
  RecordedRun(const fs::path& path, const AlgorithmSet& set, const std::function<void()>& onPause) {
    Start(path, set, onPause);
  }

 private:
  void Start(const fs::path& path, const AlgorithmSet& set, const std::function<void()>& onPause) {
    auto report = [this](int value) { Progress.push_back(value); };
    auto pause = [this, &onPause] {
      ++Pauses;
      if (onPause) onPause();
    };
    HashFileWithProgress(path.wstring(), set, Result, {report, pause});
  }
};

class FileHashRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("korvane-filehash-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path path = dir_ / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    if (!bytes.empty()) {
      EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    ::close(fd);
    return path;
  }

  fs::path dir_;
};

constexpr AlgorithmSet kAll{true, true, true, true, true};
constexpr AlgorithmSet kNone{};

TEST_F(FileHashRunTest, EachSetGivesExactlyItsDigests) {
  const std::vector<unsigned char> data = Pattern(2 * kMiB + 12345);
  const fs::path path = Write("data.bin", data);
  const AlgorithmSet sets[] = {
      {true, false, false, false, false}, {false, true, false, false, false},
      {false, false, true, false, false}, {false, false, false, true, false},
      {false, false, false, false, true}, {true, true, false, false, false},
      {false, true, false, true, true},   kAll,
  };
  for (const AlgorithmSet& set : sets) {
    RecordedRun run(path, set);
    ASSERT_TRUE(run.Result.Complete);
    for (size_t i = 0; i < set.size(); ++i) {
      if (set[i]) {
        EXPECT_EQ(run.Result.Digests[i], OpenSslHex(Oracle(i), data)) << "algorithm " << i;
      } else {
        EXPECT_EQ(run.Result.Digests[i], L"") << "algorithm " << i;
      }
    }
  }
}

struct SizeCase {
  size_t Size;
  std::vector<int> Progress;
  int Pauses;
};

TEST_F(FileHashRunTest, ViewsProgressAndPausesFollowTheSize) {
  const SizeCase cases[] = {
      {1, {0, 100, 100, 100}, 1},
      {kMiB, {0, 100, 100, 100}, 1},
      // The second view holds one byte; 99.9999... already shows as 100.
      {kMiB + 1, {0, 100, 100, 100, 100}, 1},
      {2 * kMiB, {0, 50, 100, 100, 100}, 1},
      {3 * kMiB, {0, 33, 67, 100, 100, 100}, 2},
      {5 * kMiB - 7, {0, 20, 40, 60, 80, 100, 100, 100}, 3},
  };
  for (const SizeCase& c : cases) {
    const std::vector<unsigned char> data = Pattern(c.Size);
    const fs::path path = Write("sized.bin", data);
    RecordedRun run(path, kAll);
    EXPECT_TRUE(run.Result.Complete) << c.Size;
    EXPECT_EQ(run.Result.Digests[4], OpenSslHex(EVP_sha512(), data)) << c.Size;
    EXPECT_EQ(run.Progress, c.Progress) << c.Size;
    EXPECT_EQ(run.Pauses, c.Pauses) << c.Size;
  }
}

TEST_F(FileHashRunTest, NothingToReadReportsOnlyTheStart) {
  const fs::path empty = Write("empty.bin", {});
  const fs::path data = Write("data.bin", Pattern(100));
  struct Case {
    const char* Name;
    fs::path Path;
    AlgorithmSet Set;
  } cases[] = {
      {"empty file", empty, kAll},
      {"no algorithm", data, kNone},
      {"missing file", dir_ / "missing.bin", kAll},
      {"folder", dir_, kAll},
  };
  for (const Case& c : cases) {
    RecordedRun run(c.Path, c.Set);
    EXPECT_FALSE(run.Result.Complete) << c.Name;
    for (const std::wstring& digest : run.Result.Digests) EXPECT_EQ(digest, L"") << c.Name;
    EXPECT_EQ(run.Progress, std::vector<int>{0}) << c.Name;
    EXPECT_EQ(run.Pauses, 0) << c.Name;
  }
}

TEST_F(FileHashRunTest, FileCutShortUnderTheRunFailsWithoutDigests) {
  const fs::path path = Write("shrinking.bin", Pattern(3 * kMiB));
  // The second pause comes after the third view is mapped and before it is
  // read: cutting the file there makes that read fault.
  int pauses = 0;
  RecordedRun run(path, kAll, [&] {
    if (++pauses == 2) fs::resize_file(path, kMiB);
  });
  EXPECT_FALSE(run.Result.Complete);
  for (const std::wstring& digest : run.Result.Digests) EXPECT_EQ(digest, L"");
  // Progress stays where the last whole view left it; no closing 100.
  EXPECT_EQ(run.Progress, (std::vector<int>{0, 33, 67, 67}));
}

}  // namespace
