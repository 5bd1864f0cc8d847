// XXH3-128 against Debian's xxhsum -H2 over lengths on both sides of its
// stripe (64), block (1024) and buffer (256) sizes and its short-input
// bounds, and over 1 GiB, with every path forced that this processor can run
// and fed in pieces that cross those sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hash/uXXH3.h"
#include "tests/common/block_paths.h"
#include "tests/common/digest_in_pieces.h"
#include "win32/StringConv.h"

namespace {

namespace fs = std::filesystem;
using korvane::blocks::Algo;

// Byte i is i mod 251, from `first` on.
std::vector<uint8_t> Pattern(size_t size, size_t first = 0) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((first + i) % 251);
  return bytes;
}

// xxhsum's 128-bit digest of the file, in upper case.
std::wstring Xxhsum(const fs::path& file) {
  const std::string command = "xxhsum -H2 '" + file.string() + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return L"?";
  char line[512] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  if (!read || std::string(line).size() < 34 || line[32] != ' ') return L"?";
  std::wstring hex = korvane::Utf8ToWide(std::string(line, 32));
  for (wchar_t& c : hex) c = static_cast<wchar_t>(std::towupper(c));
  return hex;
}

std::wstring Digest(const std::vector<uint8_t>& bytes, size_t piece) {
  return korvane::testing_hashes::DigestInPieces<TXXH3_128>(bytes, piece);
}

// The paths of this build that this processor runs.
std::vector<size_t> RunnablePaths() {
  std::vector<size_t> paths;
  for (size_t i = 0; i < korvane::blocks::PathCount(Algo::Xxh3); ++i) {
    if (korvane::blocks::PathRunnable(Algo::Xxh3, i)) paths.push_back(i);
  }
  return paths;
}

class Xxh3Test : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "korvane-xxh3-";
    folder_ += std::to_string(::getpid());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    korvane::blocks::Force(Algo::Xxh3, korvane::blocks::Impl::Auto);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(Xxh3Test, EveryPathGivesXxhsumsDigestAtEveryLength) {
  const std::vector<size_t> paths = RunnablePaths();
#if defined(__x86_64__) && !defined(KORVANE_NO_XXH3_SSE2)
  // Every x86-64 processor has SSE2: the vector code is reached here at least.
  EXPECT_GE(paths.size(), 2u);
#endif
  for (const size_t size :
       {0u, 1u, 63u, 64u, 65u, 1023u, 1024u, 1025u, 2048u, 2049u, 3072u, 4097u, 31745u, 102400u}) {
    const std::vector<uint8_t> bytes = Pattern(size);
    fs::path file = folder_ / "m";
    file += std::to_string(size);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    const std::wstring want = Xxhsum(file);
    ASSERT_EQ(want.size(), 32u);
    for (const size_t path : paths) {
      ASSERT_TRUE(korvane::blocks::ForcePath(Algo::Xxh3, path));
      SCOPED_TRACE(testing::Message()
                   << korvane::blocks::PathName(Algo::Xxh3, path) << ", " << size << " bytes");
      EXPECT_EQ(Digest(bytes, size + 1), want);
      EXPECT_EQ(Digest(bytes, 1000), want);
      EXPECT_EQ(Digest(bytes, 255), want);
      EXPECT_EQ(Digest(bytes, 1), want);
    }
  }
  EXPECT_TRUE(TXXH3_128::ClassSelfTest());
}

// 1 GiB whose byte i is i mod 251, written and hashed in pieces of a whole
// number of 251-byte periods.
TEST_F(Xxh3Test, OneGiBOnEveryPath) {
  const size_t size = size_t{1} << 30;
  const std::vector<uint8_t> piece = Pattern(251 * 4096);
  const fs::path file = folder_ / "giant";
  {
    std::ofstream out(file, std::ios::binary);
    for (size_t at = 0; at < size; at += piece.size())
      out.write(reinterpret_cast<const char*>(piece.data()),
                static_cast<std::streamsize>(std::min(piece.size(), size - at)));
  }
  const std::wstring want = Xxhsum(file);
  ASSERT_EQ(want.size(), 32u);
  for (const size_t path : RunnablePaths()) {
    ASSERT_TRUE(korvane::blocks::ForcePath(Algo::Xxh3, path));
    SCOPED_TRACE(korvane::blocks::PathName(Algo::Xxh3, path));
    TXXH3_128 hash;
    hash.Init();
    for (size_t at = 0; at < size; at += piece.size())
      hash.Update(piece.data(), static_cast<uint32_t>(std::min(piece.size(), size - at)));
    uint8_t digest[16];
    hash.Final(digest);
    EXPECT_EQ(DigestToHex(digest, sizeof digest), want);
  }
}

}  // namespace
