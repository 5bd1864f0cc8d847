// The answers of Verify Checksum and Compare Files, and the MD5 digest text
// of a file as the two tabs judge it (an empty file has the digest of zero
// bytes, a file that cannot be read has none).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "ops/Md5Verdict.h"

namespace korvane {
namespace {

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";

TEST(Md5VerdictTest, HashFieldChecks) {
  const struct {
    std::wstring Typed;
    THashFieldCheck Expected;
  } cases[] = {
      {L"", THashFieldCheck::Empty},
      {std::wstring(32, L' '), THashFieldCheck::Empty},
      // Every character up to U+0020 counts as blank, not only the space.
      {L"\t\r\n\x01 \x1F", THashFieldCheck::Empty},
      {kAbcMD5, THashFieldCheck::Ok},
      {L"900150983cd24fb0d6963f7d28e17f72", THashFieldCheck::Ok},
      // Blanks count towards the length: 31 characters and a space pass.
      {L" " + kAbcMD5.substr(1), THashFieldCheck::Ok},
      {kAbcMD5 + L" ", THashFieldCheck::WrongLength},
      {kAbcMD5.substr(1), THashFieldCheck::WrongLength},
      // Any 32 characters pass, hexadecimal or not.
      {std::wstring(32, L'z'), THashFieldCheck::Ok},
      // U+00A0 is not blank; a character outside the BMP is two code units.
      {std::wstring(32, L'\x00A0'), THashFieldCheck::Ok},
      {std::wstring(30, L'a') + L"\xD83D\xDE00", THashFieldCheck::Ok},
      {std::wstring(31, L'a') + L"\xD83D\xDE00", THashFieldCheck::WrongLength},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckHashField(c.Typed), c.Expected) << c.Typed.size();
  }
}

TEST(Md5VerdictTest, OnlyTheLettersAToZChangeCase) {
  EXPECT_EQ(UpperCaseLatin(L"az09AZ[`{@"), L"AZ09AZ[`{@");
  // Letters beyond ASCII stay as they are.
  EXPECT_EQ(UpperCaseLatin(L"\x00E9\x00DF\x0131"), L"\x00E9\x00DF\x0131");
  EXPECT_EQ(UpperCaseLatin(L""), L"");
}

TEST(Md5VerdictTest, VerifyJudgement) {
  const struct {
    std::wstring Digest, Typed;
    TVerifyAnswer Expected;
  } cases[] = {
      {kAbcMD5, kAbcMD5, TVerifyAnswer::Equal},
      {kAbcMD5, L"900150983cd24fb0d6963f7d28e17f72", TVerifyAnswer::Equal},
      {kAbcMD5, L"900150983CD24FB0D6963F7D28E17F7 ", TVerifyAnswer::Different},
      {kAbcMD5, L" 00150983CD24FB0D6963F7D28E17F72", TVerifyAnswer::Different},
      {kAbcMD5, std::wstring(32, L'z'), TVerifyAnswer::Different},
      {std::wstring(kEmptyFileMD5), L"d41d8cd98f00b204e9800998ecf8427e", TVerifyAnswer::Equal},
      // No digest: the file could not be read, whatever was typed.
      {L"", L"", TVerifyAnswer::Unreadable},
      {L"", kAbcMD5, TVerifyAnswer::Unreadable},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JudgeVerify(c.Digest, c.Typed), c.Expected) << c.Typed.size();
  }
}

TEST(Md5VerdictTest, DigestOfTheTaggedText) {
  const auto sums = [](std::wstring text, std::optional<int64_t> size) {
    TFileChecksums result;
    result.Text = std::move(text);
    result.Size = size;
    return result;
  };
  const std::wstring tagged = L"[MD5]" + kAbcMD5 + L"[/MD5]";
  const std::wstring withSha1 = tagged + L"[SHA1]A9993E364706816ABA3E25717850C26C9CD0D89D[/SHA1]";
  const std::optional<std::wstring> none;
  EXPECT_EQ(MD5OfChecksums(sums(tagged, 3)), kAbcMD5);
  EXPECT_EQ(MD5OfChecksums(sums(withSha1, 3)), kAbcMD5);
  EXPECT_EQ(MD5OfChecksums(sums(L"", 0)), std::wstring(kEmptyFileMD5)) << "empty file";
  EXPECT_EQ(MD5OfChecksums(sums(L"", 5)), none) << "opened, not read whole";
  EXPECT_EQ(MD5OfChecksums(sums(L"", std::nullopt)), none) << "not opened";
  EXPECT_EQ(MD5OfChecksums(sums(L"[MD5]90015098", 3)), none) << "cut-off section";
}

TEST(Md5VerdictTest, CompareExitCodes) {
  const std::optional<std::wstring> abc = kAbcMD5;
  const std::optional<std::wstring> empty = std::wstring(kEmptyFileMD5);
  const std::optional<std::wstring> none;
  const struct {
    const char* Name;
    std::optional<std::wstring> First, Second;
    uint32_t Code;
    TCompareAnswer Answer;
  } cases[] = {
      {"same digest", abc, abc, 4919, TCompareAnswer::Identical},
      {"two empty files", empty, empty, 4919, TCompareAnswer::Identical},
      {"different digests", abc, empty, 0, TCompareAnswer::Different},
      {"first unreadable", none, empty, 1, TCompareAnswer::FirstUnreadable},
      {"second unreadable", empty, none, 2, TCompareAnswer::SecondUnreadable},
      // Two files without digests are never identical.
      {"both unreadable", none, none, 3, TCompareAnswer::BothUnreadable},
  };
  for (const auto& c : cases) {
    const uint32_t code = CompareExitCode(c.First, c.Second);
    EXPECT_EQ(code, c.Code) << c.Name;
    EXPECT_EQ(CompareAnswerFromExitCode(code), c.Answer) << c.Name;
  }
  // STILL_ACTIVE (259) would make a finished worker look as if it ran on.
  for (uint32_t code :
       {kFilesIdenticalExitCode, kFilesDifferentExitCode, kFirstFileUnreadableExitCode,
        kSecondFileUnreadableExitCode, kBothFilesUnreadableExitCode}) {
    EXPECT_NE(code, 259u);
  }
  EXPECT_EQ(CompareAnswerFromExitCode(12345), TCompareAnswer::Different);
}

namespace fs = std::filesystem;

TEST(Md5VerdictTest, DigestOfRealFiles) {
  std::random_device random;
  const fs::path dir = fs::temp_directory_path() / ("korvane-verdict-" + std::to_string(random()));
  ASSERT_TRUE(fs::create_directories(dir));
  const auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).wstring();
  };
  EXPECT_EQ(ReadFileMD5(write("abc.txt", "abc")), kAbcMD5);
  EXPECT_EQ(ReadFileMD5(write("empty.txt", "")), std::wstring(kEmptyFileMD5));
  EXPECT_EQ(ReadFileMD5((dir / "missing.txt").wstring()), std::nullopt);
  EXPECT_EQ(ReadFileMD5(dir.wstring()), std::nullopt);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace korvane
