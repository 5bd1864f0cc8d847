#include <windows.h>

#include <cwctype>

#include "engine/CheckNameSeam.h"

namespace korvane {

namespace {

// The drive letter a path is on, upper case ("\\?\C:\…" too); 0 for none.
wchar_t DriveOf(std::wstring_view path) {
  if (path.size() >= 4 && path.substr(0, 4) == L"\\\\?\\") path.remove_prefix(4);
  if (path.size() >= 2 && path[1] == L':' && std::iswalpha(path[0])) {
    return static_cast<wchar_t>(std::towupper(path[0]));
  }
  return 0;
}

}  // namespace

TNotChecked JudgeResolvedPath(const std::wstring& Path, const std::wstring& ChecksumFilePath) {
  const wchar_t drive = DriveOf(Path);
  if (drive == 0 || drive == DriveOf(ChecksumFilePath)) return TNotChecked::None;
  const wchar_t root[] = {drive, L':', L'\\', L'\0'};
  return ::GetDriveTypeW(root) == DRIVE_REMOTE ? TNotChecked::OtherVolume : TNotChecked::None;
}

}  // namespace korvane
