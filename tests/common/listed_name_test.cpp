// Where a name listed in a checksum file is, by Windows' path rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "engine/ListedName.h"
#include "win32/StringConv.h"

namespace {

TEST(ListedNameTest, ResolvesEachFormOfName) {
  struct Case {
    const wchar_t* Folder;
    const wchar_t* Name;
    const wchar_t* Path;
    bool Leaves;
  };
  const std::vector<Case> cases = {
      // relative, either slash
      {L"C:\\sums\\", L"a.txt", L"C:\\sums\\a.txt", false},
      {L"C:\\sums\\", L"sub/dir\\f", L"C:\\sums\\sub\\dir\\f", false},
      {L"C:\\sums\\", L"./a//b", L"C:\\sums\\a\\b", false},
      {L"C:\\sums\\", L"sub\\..\\f", L"C:\\sums\\f", false},
      {L"C:\\sums\\", L"..\\sums\\f", L"C:\\sums\\f", false},
      {L"C:\\sums\\", L"..\\f", L"C:\\f", true},
      {L"C:\\sums\\", L"../../../../f", L"C:\\f", true},
      {L"C:\\a\\sums\\", L"x/../../b/f", L"C:\\a\\b\\f", true},
      {L"\\\\srv\\share\\sums\\", L"f", L"\\\\srv\\share\\sums\\f", false},
      {L"\\\\srv\\share\\sums\\", L"..\\..\\f", L"\\\\srv\\share\\f", true},
      {L"\\\\?\\C:\\long\\", L"a\\..\\b", L"\\\\?\\C:\\long\\b", false},
      {L"", L"a\\b", L"a\\b", false},
      {L"", L"..\\b", L"..\\b", true},
      // rooted: from the root of the checksum file's drive or share
      {L"C:\\sums\\", L"\\dir\\f", L"C:\\dir\\f", true},
      {L"D:\\x\\sums\\", L"/dir/f", L"D:\\dir\\f", true},
      {L"C:\\sums\\", L"\\sums\\f", L"C:\\sums\\f", false},
      {L"\\\\srv\\share\\sums\\", L"\\dir\\f", L"\\\\srv\\share\\dir\\f", true},
      {L"\\\\?\\UNC\\srv\\share\\sums\\", L"/f", L"\\\\?\\UNC\\srv\\share\\f", true},
      {L"\\\\?\\C:\\sums\\", L"\\..\\f", L"\\\\?\\C:\\f", true},
      // full names as they are
      {L"C:\\sums\\", L"D:\\f", L"D:\\f", true},
      {L"C:\\sums\\", L"c:/sums/f", L"c:\\sums\\f", false},
      {L"C:\\sums\\", L"\\\\srv\\share\\f", L"\\\\srv\\share\\f", true},
      {L"C:\\sums\\", L"//srv/share/f", L"\\\\srv\\share\\f", true},
      {L"C:\\sums\\", L"\\\\?\\C:\\sums\\..\\f", L"\\\\?\\C:\\f", true},
      {L"C:\\sums\\", L"\\\\.\\PhysicalDrive0", L"\\\\.\\PhysicalDrive0", true},
      // drive-relative: the checksum file's folder on its own drive, else
      // that drive's root
      {L"C:\\sums\\", L"C:f", L"C:\\sums\\f", false},
      {L"C:\\sums\\", L"c:..\\f", L"C:\\f", true},
      {L"C:\\sums\\", L"D:f", L"D:\\f", true},
      {L"\\\\srv\\share\\", L"D:f", L"D:\\f", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(korvane::WideToUtf8(std::wstring(c.Folder) + L" | " + c.Name));
    bool leaves = !c.Leaves;
    EXPECT_EQ(korvane::ResolveListedName(c.Folder, c.Name, &leaves), c.Path);
    EXPECT_EQ(leaves, c.Leaves);
    EXPECT_EQ(korvane::ResolveListedName(c.Folder, c.Name, nullptr), c.Path);
  }
}

// The name a checksum file lists a file under, and that the reader resolves
// back to the file, wherever the checksum file is saved.
TEST(ListedNameTest, NameToListResolvesBackToTheFile) {
  struct Case {
    const wchar_t* Folder;
    const wchar_t* Path;
    const wchar_t* Name;
  } cases[] = {
      // in the folder and below it
      {L"C:\\Data\\", L"C:\\Data\\a.txt", L"a.txt"},
      {L"C:\\Data\\", L"C:\\Data\\sub dir\\a.txt", L"sub dir\\a.txt"},
      {L"c:\\data\\", L"C:\\Data\\Sub\\a", L"Sub\\a"},  // the case of a name is Windows' own
      // saved in a parent, a sibling, the drive's root, deeper inside
      {L"C:\\", L"C:\\Data\\a.txt", L"Data\\a.txt"},
      {L"C:\\Users\\me\\Desktop\\", L"C:\\Data\\sub\\a.txt", L"..\\..\\..\\Data\\sub\\a.txt"},
      {L"C:\\Data\\sub\\", L"C:\\Data\\a.txt", L"..\\a.txt"},
      {L"C:\\Data\\a\\", L"C:\\Data\\ab\\f", L"..\\ab\\f"},  // a shared start is no folder
      {L"C:\\Data\\f\\", L"C:\\Data\\f", L"..\\f"},          // the file's name is no folder
      {L"\\\\srv\\share\\sums\\", L"\\\\srv\\share\\Data\\f", L"..\\Data\\f"},
      // another drive or share: the full path
      {L"D:\\sums\\", L"C:\\Data\\a.txt", L"C:\\Data\\a.txt"},
      {L"\\\\srv\\other\\", L"\\\\srv\\share\\f", L"\\\\srv\\share\\f"},
      {L"C:\\sums\\", L"\\\\srv\\share\\f", L"\\\\srv\\share\\f"},
      {L"C:/Data/", L"C:\\Data\\.\\x\\..\\a.txt", L"a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(korvane::WideToUtf8(std::wstring(c.Folder) + L" | " + c.Path));
    const std::wstring name = korvane::NameToList(c.Folder, c.Path);
    EXPECT_EQ(name, c.Name);
    std::wstring forward = name;
    std::replace(forward.begin(), forward.end(), L'\\', L'/');
    // Back to the same file ("." and ".." resolved, the case of the letters
    // that came from the folder aside).
    std::wstring back = korvane::ResolveListedName(c.Folder, forward, nullptr);
    std::wstring file = korvane::ResolveListedName(L"", c.Path, nullptr);
    for (std::wstring* text : {&back, &file}) {
      for (wchar_t& ch : *text) ch = static_cast<wchar_t>(std::towupper(ch));
    }
    EXPECT_EQ(back, file);
  }
}

}  // namespace
