// BLAKE3 against Debian's b3sum over lengths around its block (64) and chunk
// (1024) sizes, with every vector path of the implementation forced that this
// processor can run, and fed in pieces that cross those sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hash/uBLAKE3.h"
#include "tests/common/digest_in_pieces.h"
#include "win32/StringConv.h"

namespace {

namespace fs = std::filesystem;

// Byte i is i mod 251.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 251);
  return bytes;
}

// b3sum's digest of the file, in upper case.
std::wstring B3sum(const fs::path& file) {
  const std::string command = "b3sum --no-names '" + file.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return L"?";
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  if (!read) return L"?";
  std::wstring hex = korvane::Utf8ToWide(std::string(line, 64));
  for (wchar_t& c : hex) c = static_cast<wchar_t>(std::towupper(c));
  return hex;
}

std::wstring Digest(const std::vector<uint8_t>& bytes, size_t piece) {
  return korvane::testing_hashes::DigestInPieces<TBLAKE3>(bytes, piece);
}

class Blake3Test : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "korvane-b3-";
    folder_ += std::to_string(::getpid());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    korvane::ForceBlake3Features(~0u);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(Blake3Test, EveryPathGivesB3sumsDigestAtEveryLength) {
  const uint32_t detected = korvane::DetectedBlake3Features();
  // From none (the portable path) up to every feature the processor has.
  std::vector<uint32_t> paths = {0};
  for (const uint32_t feature : {korvane::kBlake3Sse2, korvane::kBlake3Sse41, korvane::kBlake3Avx2,
                                 korvane::kBlake3Avx512F}) {
    const uint32_t upTo = (feature << 1) - 1;
    if ((detected & feature) != 0) paths.push_back(detected & upTo);
  }
  for (const size_t size :
       {0u, 1u, 63u, 64u, 65u, 1023u, 1024u, 1025u, 2048u, 2049u, 3072u, 4097u, 31745u, 102400u}) {
    const std::vector<uint8_t> bytes = Pattern(size);
    fs::path file = folder_ / "m";
    file += std::to_string(size);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    const std::wstring want = B3sum(file);
    ASSERT_EQ(want.size(), 64u);
    for (const uint32_t path : paths) {
      korvane::ForceBlake3Features(path);
      SCOPED_TRACE(testing::Message() << "features " << path << ", " << size << " bytes");
      EXPECT_EQ(Digest(bytes, size + 1), want);
      EXPECT_EQ(Digest(bytes, 1000), want);
      EXPECT_EQ(Digest(bytes, 1), want);
    }
  }
  EXPECT_TRUE(TBLAKE3::ClassSelfTest());
}

TEST_F(Blake3Test, OneGiBInMiBPieces) {
  const size_t size = size_t{1} << 30;
  std::vector<uint8_t> mib = Pattern(size_t{1} << 20);
  const fs::path file = folder_ / "giant";
  {
    std::ofstream out(file, std::ios::binary);
    for (size_t at = 0; at < size; at += mib.size())
      out.write(reinterpret_cast<const char*>(mib.data()),
                static_cast<std::streamsize>(mib.size()));
  }
  TBLAKE3 hash;
  hash.Init();
  for (size_t at = 0; at < size; at += mib.size())
    hash.Update(mib.data(), static_cast<uint32_t>(mib.size()));
  uint8_t digest[32];
  hash.Final(digest);
  EXPECT_EQ(DigestToHex(digest, sizeof digest), B3sum(file));
}

}  // namespace
