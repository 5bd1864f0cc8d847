// The POSIX file views and the guarded read: views at any offset, refusals,
// and a file cut short under its mapping.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "hash/DigestCrew.h"
#include "hash/FileDigest.h"
#include "hash/uDigestRoutines.h"
#include "hash/uHash.h"
#include "win32/FileViews.h"
#include "win32/GuardedView.h"

namespace {

namespace fs = std::filesystem;
using korvane::FileView;
using korvane::MappedFile;
using korvane::ReadViewGuarded;

class PosixViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("korvane-views-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // A file of `size` bytes, byte i = i mod 251.
  fs::path Patterned(const std::string& name, size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i % 251);
    const fs::path path = dir_ / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, bytes.data(), size), static_cast<ssize_t>(size));
    ::close(fd);
    return path;
  }

  fs::path dir_;
};

// Sums every byte of a view so that each page is really read.
unsigned SumOf(const FileView& view) {
  unsigned sum = 0;
  for (size_t i = 0; i < view.size(); ++i) sum += view.data()[i];
  return sum;
}

TEST_F(PosixViewsTest, ViewsAtUnalignedOffsetsShowTheRightBytes) {
  const fs::path path = Patterned("p.bin", 3 * 4096 + 17);
  MappedFile file;
  ASSERT_TRUE(file.Open(path.wstring()));
  EXPECT_EQ(file.Size(), 3 * 4096 + 17);
  EXPECT_FALSE(file.View(0, 1)) << "no view before Map";
  ASSERT_TRUE(file.Map());
  for (uint64_t offset : {0ull, 1ull, 4095ull, 4096ull, 8191ull, 3 * 4096ull + 16}) {
    const FileView view = file.View(offset, 1);
    ASSERT_TRUE(view) << offset;
    EXPECT_EQ(view.data()[0], offset % 251) << offset;
  }
  const FileView tail = file.View(4000, 3 * 4096 + 17 - 4000);
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail.data()[tail.size() - 1], (3 * 4096 + 16) % 251);
  // Nothing past the size, and no empty views.
  EXPECT_FALSE(file.View(3 * 4096 + 17, 1));
  EXPECT_FALSE(file.View(4096, 3 * 4096));
  EXPECT_FALSE(file.View(0, 0));
  EXPECT_FALSE(file.View(UINT64_MAX, 2));
}

TEST_F(PosixViewsTest, ViewBeyondFourGiB) {
  const fs::path path = dir_ / "sparse.bin";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const off_t marker = (off_t{1} << 32) + 4093;  // straddles a page boundary
  ASSERT_EQ(::pwrite(fd, "Korvane", 7, marker), 7);
  ASSERT_EQ(::ftruncate(fd, (off_t{1} << 32) + 8192), 0);
  ::close(fd);
  MappedFile file;
  ASSERT_TRUE(file.Open(path.wstring()));
  EXPECT_EQ(file.Size(), (int64_t{1} << 32) + 8192);
  ASSERT_TRUE(file.Map());
  const FileView view = file.View(static_cast<uint64_t>(marker), 7);
  ASSERT_TRUE(view);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.data()), 7), "Korvane");
}

TEST_F(PosixViewsTest, OnlyRegularFilesOpen) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  MappedFile file;
  EXPECT_FALSE(file.Open(fifo.wstring()));  // and does not block
  EXPECT_TRUE(file.NotAFile());
  EXPECT_FALSE(file.Open(dir_.wstring()));
  EXPECT_TRUE(file.NotAFile());
  EXPECT_FALSE(file.OpenToRead(L"/dev/null", int64_t{4}));
  EXPECT_TRUE(file.NotAFile());
  // Nothing was opened: no file at all is not "not a file".
  EXPECT_FALSE(file.Open((dir_ / "missing").wstring()));
  EXPECT_FALSE(file.NotAFile());
  EXPECT_FALSE(file.Map());
}

TEST_F(PosixViewsTest, NonAsciiPathOpens) {
  const fs::path path = Patterned("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.bin", 5);
  MappedFile file;
  ASSERT_TRUE(file.Open(L"" + path.parent_path().wstring() + L"/\u00E9t\u00E9 \u20AC.bin"));
  EXPECT_EQ(file.Size(), 5);
}

// The file shrinks under the mapping: reading the lost pages raises SIGBUS,
// which must come back as a failed read, every time, and leave the guard
// working for the next view.
TEST_F(PosixViewsTest, FileCutShortUnderTheViewIsAFailedRead) {
  const fs::path path = Patterned("cut.bin", 2 * korvane::kViewSize);
  MappedFile file;
  ASSERT_TRUE(file.Open(path.wstring()));
  ASSERT_TRUE(file.Map());
  const FileView first = file.View(0, korvane::kViewSize);
  const FileView second = file.View(korvane::kViewSize, korvane::kViewSize);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(::truncate(path.c_str(), korvane::kViewSize), 0);

  unsigned sum = 0;
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(ReadViewGuarded(second.data(), second.size(), [&] { sum += SumOf(second); }));
    EXPECT_TRUE(ReadViewGuarded(first.data(), first.size(), [&] { sum += SumOf(first); }));
  }
}

TEST_F(PosixViewsTest, ChecksumOfFileCutShortIsEmptyButSizeStays) {
  const fs::path path = Patterned("cut.bin", 3 * korvane::kViewSize);
  MappedFile file;
  ASSERT_TRUE(file.Open(path.wstring()));
  ASSERT_TRUE(file.Map());
  ASSERT_EQ(::truncate(path.c_str(), korvane::kViewSize + 5), 0);
  EXPECT_EQ(ChecksumMappedFile(file, -1, 0, 0, -1), L"");
  EXPECT_EQ(file.Size(), int64_t{3} * korvane::kViewSize);
}

// Cut under the mapping with the kinds spread over three threads: the fault
// is caught on whichever thread meets it, and the run fails whole.
TEST_F(PosixViewsTest, FileCutShortUnderTheViewFailsEveryThreadsGroup) {
  const fs::path path = Patterned("cut.bin", 3 * korvane::kViewSize);
  korvane::ForceDigestGroupsForTests(3);
  korvane::DigestCrew crew;
  korvane::ForceDigestGroupsForTests(0);
  for (const off_t cut : {off_t{0}, off_t{korvane::kViewSize + 5}}) {
    MappedFile file;
    ASSERT_TRUE(file.Open(path.wstring()));
    ASSERT_TRUE(file.Map());
    ASSERT_EQ(::truncate(path.c_str(), cut), 0);
    korvane::FileDigestHooks none;
    const korvane::FileDigests got =
        korvane::DigestMappedFile(file, {true, true, true, true, true}, none, &crew);
    EXPECT_EQ(got.End, korvane::FileDigestEnd::Failed);
    EXPECT_EQ(got.Done, cut == 0 ? 0u : korvane::kViewSize);
    ASSERT_EQ(::truncate(path.c_str(), 3 * korvane::kViewSize), 0);
  }
}

std::string gCutPath;  // cut to 5 bytes between the open and the read

void CutBeforeRead() { ASSERT_EQ(::truncate(gCutPath.c_str(), 5), 0); }

// A small file cut between its open and its read gives what one cut under
// its mapping gives: no digests, the size taken at the open.
TEST_F(PosixViewsTest, SmallFileCutShortUnderTheReadIsLikeOneCutUnderTheView) {
  const fs::path path = Patterned("cut.bin", 3000);
  gCutPath = path.string();
  korvane::SetBeforeReadForTests(&CutBeforeRead);
  korvane::FileReadBuffer buffer;
  korvane::FileDigestHooks none;
  const TFileChecksums read =
      GenerateFileChecksums(path.wstring(), -1, 0, 0, -1, none, buffer, 3000);
  korvane::SetBeforeReadForTests(nullptr);
  EXPECT_EQ(read.Text, L"");
  EXPECT_EQ(read.Size, 3000);
  EXPECT_EQ(fs::file_size(path), 5u);
}

TEST_F(PosixViewsTest, ExceptionsPassThroughTheGuard) {
  const fs::path path = Patterned("x.bin", 10);
  MappedFile file;
  ASSERT_TRUE(file.Open(path.wstring()));
  ASSERT_TRUE(file.Map());
  const FileView view = file.View(0, 10);
  EXPECT_THROW(
      ReadViewGuarded(view.data(), view.size(), [] { throw std::runtime_error("from read"); }),
      std::runtime_error);
  bool ran = false;
  EXPECT_TRUE(ReadViewGuarded(view.data(), view.size(), [&] { ran = view.data()[9] == 9; }));
  EXPECT_TRUE(ran);
}

// Faults that are not reads of the armed view must not be swallowed; each
// runs in a child process that has to die of it.
class GuardedViewDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* p = ::mmap(nullptr, 2 * page_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(p, MAP_FAILED);
    block_ = static_cast<volatile const char*>(p);
    ASSERT_EQ(::mprotect(const_cast<char*>(block_) + page_, page_, PROT_NONE), 0);
  }
  void TearDown() override { ::munmap(const_cast<char*>(block_), 2 * page_); }

  size_t page_ = 0;
  volatile const char* block_ = nullptr;
};

TEST_F(GuardedViewDeathTest, FaultOutsideTheViewIsPassedOn) {
  volatile const char* outside = block_ + page_;
  EXPECT_DEATH(ReadViewGuarded(const_cast<const char*>(block_), page_, [&] { (void)*outside; }),
               "");
}

TEST_F(GuardedViewDeathTest, GuardEndsWithItsCall) {
  volatile const char* lost = block_ + page_;
  EXPECT_FALSE(ReadViewGuarded(const_cast<const char*>(block_), 2 * page_, [&] { (void)*lost; }));
  EXPECT_DEATH((void)*lost, "");
  EXPECT_DEATH(
      {
        try {
          ReadViewGuarded(const_cast<const char*>(block_), 2 * page_,
                          [] { throw std::runtime_error("out"); });
        } catch (const std::runtime_error&) {
        }
        (void)*lost;
      },
      "");
}

// The digests of a file read in views against OpenSSL's over the same bytes.
TEST_F(PosixViewsTest, DigestsMatchAnIndependentImplementation) {
  const fs::path path = Patterned("oracle.bin", 2 * korvane::kViewSize + 123);
  std::vector<unsigned char> bytes(2 * korvane::kViewSize + 123);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i % 251);
  std::wstring expected;
  const auto oracle = [&](const EVP_MD* md, TDigestKind kind) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    ASSERT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &length, md, nullptr), 1);
    AppendTaggedDigest(expected, kind, DigestToHex(digest, length));
  };
  oracle(EVP_md5(), TDigestKind::MD5);
  oracle(EVP_sha1(), TDigestKind::SHA1);
  oracle(EVP_sha256(), TDigestKind::SHA256);
  oracle(EVP_sha384(), TDigestKind::SHA384);
  oracle(EVP_sha512(), TDigestKind::SHA512);
  const TFileChecksums got = GenerateFileChecksums(path.wstring(), -1, -1, -1, -1);
  EXPECT_EQ(got.Text, expected);
  EXPECT_EQ(got.Size, static_cast<int64_t>(bytes.size()));
}

}  // namespace
