// The drive a resolved path lies on, with real drives of each kind: Wine's
// mount manager defines a drive letter over a folder with the drive type
// that it is told (the control code winecfg uses, a Wine extension; the same
// drives on Windows would need a server and a stick). Each build has letters
// of its own, since both builds' suites share a prefix; the letters are
// removed again at the end.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "engine/ListedNamePolicy.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Wine's mount manager: define (or, without a mount point, remove) a drive.
constexpr DWORD kDefineUnixDrive =
    CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);
struct TUnixDrive {
  ULONG Size;
  ULONG Type;
  ULONG FsType;
  DWORD Serial;
  ULONGLONG UnixDev;
  WCHAR Letter;
  USHORT MountPointOffset;
  USHORT DeviceOffset;
  USHORT LabelOffset;
};

bool DefineDrive(wchar_t letter, const std::string& unixFolder, UINT type) {
  std::string buffer(sizeof(TUnixDrive) + unixFolder.size() + 1, '\0');
  TUnixDrive drive{};
  drive.Size = static_cast<ULONG>(buffer.size());
  drive.Type = type;
  drive.Letter = letter;
  drive.MountPointOffset = unixFolder.empty() ? 0 : static_cast<USHORT>(sizeof(TUnixDrive));
  std::memcpy(buffer.data(), &drive, sizeof drive);
  std::memcpy(buffer.data() + sizeof drive, unixFolder.c_str(), unixFolder.size());
  const HANDLE manager =
      ::CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (manager == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  const BOOL done =
      ::DeviceIoControl(manager, kDefineUnixDrive, buffer.data(), static_cast<DWORD>(buffer.size()),
                        nullptr, 0, &returned, nullptr);
  ::CloseHandle(manager);
  return done != FALSE;
}

// The Unix path of a Windows path, as Wine's kernel32 gives it.
std::string UnixPathOf(const std::wstring& path) {
  using UnixFileName = char*(CDECL*)(const wchar_t*);
  const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixFileName) return {};
  char* name = unixFileName(path.c_str());
  if (!name) return {};
  std::string result = name;
  ::HeapFree(::GetProcessHeap(), 0, name);
  return result;
}

constexpr bool kWide = sizeof(void*) == 8;
constexpr wchar_t kNetworkLetter = kWide ? L'n' : L'o';
constexpr wchar_t kRemovableLetter = kWide ? L'u' : L'v';

std::wstring Root(wchar_t letter) { return std::wstring{letter, L':', L'\\'}; }

class ResolvedPathDrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ =
        fs::temp_directory_path() / (L"korvane-drives-" + std::to_wstring(::GetCurrentProcessId()) +
                                     L"-" + std::to_wstring(random()));
    fs::create_directories(dir_ / "network");
    fs::create_directories(dir_ / "removable");
    for (const wchar_t letter : {kNetworkLetter, kRemovableLetter}) {
      ASSERT_EQ(::GetDriveTypeW(Root(letter).c_str()), static_cast<UINT>(DRIVE_NO_ROOT_DIR))
          << "drive " << static_cast<char>(letter) << ": is taken";
    }
    ASSERT_TRUE(DefineDrive(kNetworkLetter, UnixPathOf((dir_ / "network").wstring()), DRIVE_REMOTE))
        << "Wine's mount manager did not define the drive: " << ::GetLastError();
    defined_ = true;
    ASSERT_TRUE(
        DefineDrive(kRemovableLetter, UnixPathOf((dir_ / "removable").wstring()), DRIVE_REMOVABLE));
    ASSERT_EQ(::GetDriveTypeW(Root(kNetworkLetter).c_str()), static_cast<UINT>(DRIVE_REMOTE));
    ASSERT_EQ(::GetDriveTypeW(Root(kRemovableLetter).c_str()), static_cast<UINT>(DRIVE_REMOVABLE));
    local_ = (dir_ / "sums.md5").wstring();
  }
  void TearDown() override {
    if (defined_) {
      DefineDrive(kNetworkLetter, {}, DRIVE_NO_ROOT_DIR);
      DefineDrive(kRemovableLetter, {}, DRIVE_NO_ROOT_DIR);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
  bool defined_ = false;
  std::wstring local_;  // a checksum file on the local drive of the temporary folder
};

TEST_F(ResolvedPathDrivesTest, NetworkAndRemovableDrivesAreRefusedUnlessTheyHoldTheList) {
  const std::wstring net = Root(kNetworkLetter);
  const std::wstring usb = Root(kRemovableLetter);
  const std::wstring NET = Root(static_cast<wchar_t>(kNetworkLetter - 32));
  const struct {
    std::wstring Path, ChecksumFile;
    TNotChecked Expected;
  } cases[] = {
      {(dir_ / "f.bin").wstring(), local_, TNotChecked::None},
      {L"\\\\?\\" + (dir_ / "f.bin").wstring(), local_, TNotChecked::None},
      {net + L"f.bin", local_, TNotChecked::OtherVolume},
      {net + L"sub\\f.bin", local_, TNotChecked::OtherVolume},
      {L"\\\\?\\" + net + L"f.bin", local_, TNotChecked::OtherVolume},
      {usb + L"f.bin", local_, TNotChecked::OtherVolume},
      {usb + L"f.bin", net + L"sums.md5", TNotChecked::OtherVolume},
      {net + L"f.bin", usb + L"sums.md5", TNotChecked::OtherVolume},
      // The checksum file's own drive, in any spelling.
      {net + L"sub\\f.bin", net + L"sums.md5", TNotChecked::None},
      {NET + L"f.bin", net + L"sums.md5", TNotChecked::None},
      {L"\\\\?\\" + net + L"f.bin", NET + L"sums.md5", TNotChecked::None},
      {usb + L"f.bin", L"\\\\?\\" + usb + L"deep\\sums.md5", TNotChecked::None},
      // A local file with the list on a stick or a share: local is fine.
      {(dir_ / "f.bin").wstring(), usb + L"sums.md5", TNotChecked::None},
      // A share is remote by its name, and only its own share is the list's.
      {L"\\\\somehost\\share\\f.bin", local_, TNotChecked::OtherVolume},
      {L"\\\\?\\UNC\\somehost\\share\\f.bin", local_, TNotChecked::OtherVolume},
      {L"\\\\somehost\\share\\sub\\f.bin", L"\\\\SOMEHOST\\Share\\sums.md5", TNotChecked::None},
      {L"\\\\somehost\\share\\f.bin", L"\\\\?\\UNC\\somehost\\share\\sums.md5", TNotChecked::None},
      {L"\\\\somehost\\other\\f.bin", L"\\\\somehost\\share\\sums.md5", TNotChecked::OtherVolume},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Path) + " listed in " +
                 ::testing::PrintToString(c.ChecksumFile));
    EXPECT_EQ(JudgeResolvedPath(c.Path, c.ChecksumFile), c.Expected);
  }
}

// No fixture: the fixture's letters are defined by one test process at a
// time. The letter is one that no test of either build defines.
TEST(ResolvedPathTest, ALetterWithNoDriveIsRefused) {
  wchar_t free = 0;
  for (wchar_t letter = L'Y'; letter >= L'D' && !free; --letter) {
    if (std::wstring_view(L"nouvqr").find(static_cast<wchar_t>(letter + 32)) !=
        std::wstring_view::npos) {
      continue;
    }
    if (::GetDriveTypeW(Root(letter).c_str()) == DRIVE_NO_ROOT_DIR) free = letter;
  }
  ASSERT_NE(free, 0);
  const std::wstring local = (fs::temp_directory_path() / "sums.md5").wstring();
  EXPECT_EQ(JudgeResolvedPath(Root(free) + L"f.bin", local), TNotChecked::OtherVolume);
  EXPECT_EQ(JudgeResolvedPath(Root(free) + L"f.bin", Root(free) + L"sums.md5"), TNotChecked::None);
}

}  // namespace
}  // namespace korvane
