// The valid-PE test: an image section for what the loader accepts, the "MZ"
// signature for anything else.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "engine/ValidPEFile.h"
#include "tests/wine/scan_test_support.h"
#include "win32/Handles.h"

namespace korvane {
namespace {

std::wstring ThisProgram() {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return self;
}

TEST(ValidPETest, ImagesAndFilesBeginningWithMZPass) {
  const testing::TempFolder dir;
  ASSERT_TRUE(dir.MakeFile(L"mz.txt", "MZ and then text"));
  ASSERT_TRUE(dir.MakeFile(L"mz2.bin", "MZ"));
  ASSERT_TRUE(dir.MakeFile(L"x.exe", ""));
  ASSERT_TRUE(dir.MakeFile(L"m.txt", "M"));
  ASSERT_TRUE(dir.MakeFile(L"zm.txt", "ZM"));
  ASSERT_TRUE(dir.MakeFile(L"lower.txt", "mz"));
  const struct {
    std::wstring Path;
    bool Valid, Signature;
  } cases[] = {
      {ThisProgram(), true, true},        {dir / L"mz.txt", true, true},
      {dir / L"mz2.bin", true, true},     {dir / L"x.exe", false, false},
      {dir / L"m.txt", false, false},     {dir / L"zm.txt", false, false},
      {dir / L"lower.txt", false, false}, {dir / L"missing.exe", false, false},
      {dir.Path(), false, false},  // a folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Path));
    EXPECT_EQ(IsValidPEFile(c.Path), c.Valid);
    EXPECT_EQ(HasMZSignature(c.Path), c.Signature);
  }
}

// A program of the other bitness is an image as well.
TEST(ValidPETest, ImagesOfEitherBitnessPass) {
  wchar_t windows[MAX_PATH] = {};
  ASSERT_NE(::GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  const std::wstring other =
      std::wstring(windows) +
      (sizeof(void*) == 8 ? L"\\syswow64\\notepad.exe" : L"\\sysnative\\notepad.exe");
  ASSERT_NE(::GetFileAttributesW(other.c_str()), INVALID_FILE_ATTRIBUTES)
      << "no " << ::testing::PrintToString(other);
  EXPECT_TRUE(IsValidPEFile(other));
}

// A writer elsewhere that shares reading does not keep the test out; one that
// shares nothing does, and the file counts as no image.
TEST(ValidPETest, OpenModesShareReadingOnly) {
  const testing::TempFolder dir;
  const std::wstring copy = dir / L"copy.exe";
  ASSERT_TRUE(::CopyFileW(ThisProgram().c_str(), copy.c_str(), FALSE));
  {
    const UniqueFileHandle reader(::CreateFileW(copy.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                                nullptr));
    ASSERT_TRUE(reader);
    EXPECT_TRUE(IsValidPEFile(copy));
  }
  const UniqueFileHandle exclusive(::CreateFileW(copy.c_str(), GENERIC_READ, 0, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(exclusive);
  EXPECT_FALSE(IsValidPEFile(copy));
  EXPECT_FALSE(HasMZSignature(copy));
}

}  // namespace
}  // namespace korvane
