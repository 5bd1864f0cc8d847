// The extended-length form of long paths.
#include <gtest/gtest.h>

#include <string>

#include "win32/LongPath.h"

namespace korvane {
namespace {

TEST(LongPathTest, ExtendedLengthFormOfFullPaths) {
  const struct {
    std::wstring Path, Expected;
  } cases[] = {
      {L"C:\\Data\\a.txt", L"\\\\?\\C:\\Data\\a.txt"},
      {L"z:\\", L"\\\\?\\z:\\"},
      {L"\\\\server\\share\\a", L"\\\\?\\UNC\\server\\share\\a"},
      {L"\\\\?\\C:\\a", L"\\\\?\\C:\\a"},
      {L"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
      // No full path: left as it is.
      {L"C:a", L"C:a"},
      {L"a\\b", L"a\\b"},
      {L"\\a", L"\\a"},
      {L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Path));
    EXPECT_EQ(ExtendedLengthForm(c.Path), c.Expected);
  }
}

#ifdef _WIN32
TEST(LongPathTest, OnlyLongPathsChangeForm) {
  const std::wstring shortPath = L"C:\\a\\..\\b.txt";
  EXPECT_EQ(PathForFileApi(shortPath), shortPath);
  const std::wstring part(100, L'x');
  const std::wstring longPath = L"C:\\" + part + L"\\" + part + L"\\..\\" + part + L"\\f.txt";
  EXPECT_EQ(PathForFileApi(longPath), L"\\\\?\\C:\\" + part + L"\\" + part + L"\\f.txt");
}
#endif

}  // namespace
}  // namespace korvane
