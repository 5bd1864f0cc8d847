// Whole-file digests on real files, in both the native and the Windows builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "hash/uDigestRoutines.h"
#include "hash/uMD5.h"
#include "hash/uSHA1.h"
#include "hash/uSHA256.h"
#include "hash/uSHA512.h"

namespace {

namespace fs = std::filesystem;

class FileChecksumsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("korvane-digest-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::wstring Write(const std::string& name, const std::vector<char>& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.wstring();
  }

  fs::path dir_;
};

constexpr const wchar_t* kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";
constexpr const wchar_t* kAbcSHA1 = L"A9993E364706816ABA3E25717850C26C9CD0D89D";
constexpr const wchar_t* kAbcSHA256 =
    L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
constexpr const wchar_t* kAbcSHA384 =
    L"CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134"
    L"C825A7";
constexpr const wchar_t* kAbcSHA512 =
    L"DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3"
    L"FEEBBD454D4423643CE80E2A9AC94FA54CA49F";

TEST_F(FileChecksumsTest, EveryFlagCombinationInFixedOrder) {
  const std::wstring path = Write("abc.txt", {'a', 'b', 'c'});
  for (int mask = 0; mask < 16; ++mask) {
    // Any non-zero value is true, not only all bits set.
    const int32_t on[4] = {-1, 1, 0x10000, INT32_MIN};
    const auto flag = [&](int bit) { return (mask & (1 << bit)) != 0 ? on[bit] : 0; };
    std::wstring expected = std::wstring(L"[MD5]") + kAbcMD5 + L"[/MD5]";
    if (flag(0)) expected += std::wstring(L"[SHA1]") + kAbcSHA1 + L"[/SHA1]";
    if (flag(1)) expected += std::wstring(L"[SHA256]") + kAbcSHA256 + L"[/SHA256]";
    if (flag(2)) expected += std::wstring(L"[SHA384]") + kAbcSHA384 + L"[/SHA384]";
    if (flag(3)) expected += std::wstring(L"[SHA512]") + kAbcSHA512 + L"[/SHA512]";

    const TFileChecksums got = GenerateFileChecksums(path, flag(0), flag(1), flag(2), flag(3));
    EXPECT_EQ(got.Text, expected) << "mask " << mask;
    EXPECT_EQ(got.Size, 3) << "mask " << mask;
    if (mask == 15) {
      size_t digits = 0;
      bool inTag = false;
      for (wchar_t c : got.Text) {
        if (c == L'[' || c == L']')
          inTag = c == L'[';
        else if (!inTag)
          ++digits;
      }
      EXPECT_EQ(digits, 32u + 40 + 64 + 96 + 128);
      EXPECT_EQ(got.Text.size(), 360u + 75);  // digits and the ten tags
    }
  }
}

// The second view of this file holds one byte: the digests must equal those of
// the whole content in one piece.
TEST_F(FileChecksumsTest, TwoViewsGiveTheSinglePassDigests) {
  std::vector<char> bytes(1048577);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  const std::wstring path = Write("two-views.bin", bytes);

  std::wstring expected;
  const auto once = [&](THash&& hash, TDigestKind kind) {
    uint8_t digest[64];
    hash.Init();
    hash.Update(bytes.data(), static_cast<uint32_t>(bytes.size()));
    hash.Final(digest);
    AppendTaggedDigest(expected, kind, DigestToHex(digest, DigestTextLength(kind) / 2));
  };
  once(TMD5(), TDigestKind::MD5);
  once(TSHA1(), TDigestKind::SHA1);
  once(TSHA256(), TDigestKind::SHA256);
  once(TSHA384(), TDigestKind::SHA384);
  once(TSHA512(), TDigestKind::SHA512);

  const TFileChecksums got = GenerateFileChecksums(path, -1, -1, -1, -1);
  EXPECT_EQ(got.Text, expected);
  EXPECT_EQ(got.Size, 1048577);
}

TEST_F(FileChecksumsTest, UnreadableFilesGiveEmptyText) {
  const std::wstring empty = Write("empty.bin", {});
  const std::wstring missing = (dir_ / "missing.bin").wstring();
  const std::wstring folder = dir_.wstring();
  for (int32_t all : {0, -1}) {
    const TFileChecksums e = GenerateFileChecksums(empty, all, all, all, all);
    EXPECT_EQ(e.Text, L"");
    EXPECT_EQ(e.Size, 0);  // opened, so the size is given, though nothing is mapped
    const TFileChecksums m = GenerateFileChecksums(missing, all, all, all, all);
    EXPECT_EQ(m.Text, L"");
    EXPECT_FALSE(m.Size.has_value());
    const TFileChecksums f = GenerateFileChecksums(folder, all, all, all, all);
    EXPECT_EQ(f.Text, L"");
    EXPECT_FALSE(f.Size.has_value());
  }
}

}  // namespace
