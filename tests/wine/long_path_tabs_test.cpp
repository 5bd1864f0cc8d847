// Paths longer than 260 characters in the tabs that take one file or two:
// the program declares itself aware of long paths, so each of them takes
// such a path as typed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/wine/scan_tab_fixture.h"

namespace korvane::testing {
namespace {

const std::wstring kAbcMD5 = L"900150983CD24FB0D6963F7D28E17F72";

class LongPathTabsTest : public ScanTabTest {
 protected:
  // A file holding "abc" in a folder deeper than 260 characters.
  std::wstring DeepFile(const std::wstring& name) {
    std::wstring relative;
    for (int level = 0; level < 5; ++level) {
      relative += std::wstring(60, static_cast<wchar_t>(L'k' + level));
      MakeFolder(relative);
      relative += L"\\";
    }
    EXPECT_TRUE(MakeFile(relative + name, "abc"));
    const std::wstring path = Root() + relative + name;
    EXPECT_GT(path.size(), 300u);
    return path;
  }
};

TEST_F(LongPathTabsTest, FileChecksumHashesAFileDeeperThan260Characters) {
  const std::wstring path = DeepFile(L"deep.txt");
  Tab().Edit1.SetText(path);
  Click(Tab().Button13);
  EXPECT_EQ(Tab().edCalculateFileSize.Text(), L"3 bytes (3 bytes)");
  EXPECT_EQ(Tab().edGenerateMD5FileChecksum.Text(), kAbcMD5);
}

TEST_F(LongPathTabsTest, VerifyChecksAFileDeeperThan260Characters) {
  TVerifyChecksumTab& v = form_->VerifyChecksum;
  v.LabeledEdit13.SetText(DeepFile(L"deep.txt"));
  v.LabeledEdit14.SetText(kAbcMD5);
  Click(v.Button9);
  EXPECT_EQ(v.Label4.Caption(), L"MD5 checksum is equal!");
}

TEST_F(LongPathTabsTest, CompareTakesTwoFilesDeeperThan260Characters) {
  TCompareFilesTab& c = form_->CompareFiles;
  c.LabeledEdit11.SetText(DeepFile(L"one.txt"));
  c.LabeledEdit12.SetText(DeepFile(L"two.txt"));
  Click(c.Button6);
  EXPECT_EQ(c.Label3.Caption(), L"Files are identical !");
}

}  // namespace
}  // namespace korvane::testing
