// The digest routines on real files and strings under Windows: share modes,
// a file beyond 4 GiB, a file cut short under its mapping, and the ANSI code
// page of the string digests.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <filesystem>
#include <random>
#include <string>

#include "hash/uDigestRoutines.h"
#include "tests/wine/truncate_from_linux.h"
#include "win32/FileViews.h"
#include "win32/GuardedView.h"
#include "win32/Handles.h"
#include "win32/StringConv.h"

namespace {

namespace fs = std::filesystem;
using korvane::UniqueFileHandle;

class WinFileChecksumsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("korvane-win-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::wstring Make(const wchar_t* name, const std::string& bytes) {
    const std::wstring path = (dir_ / name).wstring();
    UniqueFileHandle out(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(out);
    DWORD written = 0;
    if (!bytes.empty()) {
      ::WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    EXPECT_EQ(written, bytes.size());
    return path;
  }

  fs::path dir_;
};

constexpr const wchar_t* kAbcTagged =
    L"[MD5]900150983CD24FB0D6963F7D28E17F72[/MD5][SHA1]A9993E364706816ABA3E25717850C26C9CD0D89D"
    L"[/SHA1]";

// Share modes hold within one process too: the routine lets others read and
// nothing else, so a writer elsewhere keeps it out and a reader does not.
TEST_F(WinFileChecksumsTest, ShareModesDecideWhetherTheFileOpens) {
  const std::wstring path = Make(L"abc.txt", "abc");
  {
    UniqueFileHandle writer(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    const TFileChecksums got = GenerateFileChecksums(path, -1, 0, 0, 0);
    EXPECT_EQ(got.Text, L"");
    EXPECT_FALSE(got.Size.has_value());
  }
  {
    UniqueFileHandle reader(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(reader);
    const TFileChecksums got = GenerateFileChecksums(path, -1, 0, 0, 0);
    EXPECT_EQ(got.Text, kAbcTagged);
    EXPECT_EQ(got.Size, 3);
  }
  const TFileChecksums got = GenerateFileChecksums(path, -1, 0, 0, 0);
  EXPECT_EQ(got.Text, kAbcTagged);
}

// 4 GiB + 1 MiB + 7 bytes of zeros but for "Korvane" across the view boundary
// at 4 GiB + 1 MiB. The expected digest was computed once on Linux with
//   truncate -s 4296015879 f
//   printf Korvane | dd of=f bs=1 seek=4296015869 conv=notrunc
//   md5sum f
TEST_F(WinFileChecksumsTest, FileBeyondFourGiB) {
  const std::wstring path = Make(L"big.bin", "");
  {
    UniqueFileHandle out(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(out);
    DWORD ignored;
    ::DeviceIoControl(out.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER at;
    at.QuadPart = 4296015869;
    ASSERT_TRUE(::SetFilePointerEx(out.get(), at, nullptr, FILE_BEGIN));
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(out.get(), "Korvane", 7, &written, nullptr));
    at.QuadPart = 4296015879;
    ASSERT_TRUE(::SetFilePointerEx(out.get(), at, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(out.get()));
  }
  const TFileChecksums got = GenerateFileChecksums(path, 0, 0, 0, 0);
  EXPECT_EQ(got.Text, L"[MD5]9F6115E7BBEE9C1E2F5DD7E3555C46EE[/MD5]");
  EXPECT_EQ(got.Size, 4296015879);
}

TEST_F(WinFileChecksumsTest, FileCutFromLinuxUnderTheMappingUnderWine) {
  const std::wstring path = Make(L"cut.bin", std::string(3 * korvane::kViewSize, 'k'));
  korvane::MappedFile file;
  ASSERT_TRUE(file.Open(path));
  ASSERT_TRUE(file.Map());
  {
    const korvane::FileView first = file.View(0, korvane::kViewSize);
    ASSERT_TRUE(first);
    if (!korvane::testing::TruncateFromLinux(path, korvane::kViewSize / 2))
      GTEST_SKIP() << "not under Wine";
    const volatile uint8_t* bytes = first.data();
    unsigned sum = 0;
    EXPECT_FALSE(korvane::ReadViewGuarded(first.data(), first.size(), [&] {
      for (size_t i = 0; i < korvane::kViewSize; i += 4096) sum += bytes[i];
    }));
  }
  EXPECT_EQ(ChecksumMappedFile(file, -1, -1, -1, -1), L"");
  EXPECT_EQ(file.Size(), int64_t{3} * korvane::kViewSize);
}

// These expect the Windows-1252 code page, the one of an English system.
class AnsiCodePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::GetACP() != 1252) GTEST_SKIP() << "ANSI code page is " << ::GetACP();
  }
};

TEST_F(AnsiCodePageTest, ConversionUsesBestFitAndDefaultCharacter) {
  struct Case {
    std::wstring wide;
    std::string ansi;
  };
  const Case cases[] = {
      {L"", ""},
      {L"abc", "abc"},
      {L"\u00E9", "\xE9"},
      {L"\u20AC", "\x80"},
      {L"\u0100", "A"},       // best fit
      {L"\u4E2D", "?"},       // no mapping: the default character
      {L"\U0001F600", "??"},  // outside the BMP: one default per code unit
      {L"x\u00E9\u20AC\u0100y",
       "x\xE9\x80"
       "Ay"},
  };
  for (const Case& c : cases) EXPECT_EQ(korvane::WideToAnsi(c.wide), c.ansi);
}

TEST_F(AnsiCodePageTest, StringDigestsHashTheAnsiBytes) {
  struct Case {
    std::wstring (*routine)(const std::wstring&);
    std::wstring text;
    std::wstring digest;
  };
  // Digests of the byte strings computed with Python's hashlib.
  const Case cases[] = {
      {&GenerateStringMD5, L"", L"D41D8CD98F00B204E9800998ECF8427E"},
      {&GenerateStringMD5, L"abc", L"900150983CD24FB0D6963F7D28E17F72"},
      {&GenerateStringMD5, L"\u00E9", L"3406877694691DDD1DFB0ACA54681407"},      // E9
      {&GenerateStringMD5, L"\u20AC", L"8D39DD7EEF115EA6975446EF4082951F"},      // 80
      {&GenerateStringMD5, L"\u0100", L"7FC56270E7A70FA81A5935B72EACBE29"},      // "A"
      {&GenerateStringMD5, L"\U0001F600", L"EA03FCB8C47822BCE772CF6C07D0EBBB"},  // "??"
      {&GenerateStringSHA1, L"", L"DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {&GenerateStringSHA1, L"abc", L"A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {&GenerateStringSHA256, L"abc",
       L"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
      {&GenerateStringSHA384, L"abc",
       L"CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA1"
       L"34C825A7"},
      {&GenerateStringSHA512, L"",
       L"CF83E1357EEFB8BDF1542850D66D8007D620E4050B5715DC83F4A921D36CE9CE47D0D13C5D85F2B0FF8318D2"
       L"877EEC2F63B931BD47417A81A538327AF927DA3E"},
      {&GenerateStringSHA512, L"abc",
       L"DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23"
       L"A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.routine(c.text), c.digest) << korvane::WideToUtf8(c.text);
}

}  // namespace
