#include <windows.h>

#include <cwchar>

#include "engine/ListedNamePolicy.h"
#include "win32/LongPath.h"

namespace korvane {
namespace {

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// A full path without its extended-length prefix: "\\?\C:\x" gives "C:\x",
// "\\?\UNC\server\share\x" gives "\\server\share\x"; other forms unchanged.
std::wstring PlainForm(const std::wstring& path) {
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
  if (path.size() >= 7 && path.starts_with(L"\\\\?\\") && IsLetter(path[4]) && path[5] == L':' &&
      path[6] == L'\\') {
    return path.substr(4);
  }
  return path;
}

bool IsDrivePath(const std::wstring& plain) {
  return plain.size() >= 3 && IsLetter(plain[0]) && plain[1] == L':' && plain[2] == L'\\';
}

bool IsSharePath(const std::wstring& plain) {
  return plain.starts_with(L"\\\\") && !plain.starts_with(L"\\\\?\\") &&
         !plain.starts_with(L"\\\\.\\");
}

// "\\server\share\" of a share's path.
std::wstring ShareRoot(const std::wstring& plain) {
  const size_t server = plain.find(L'\\', 2);
  if (server == std::wstring::npos) return plain + L"\\";
  const size_t share = plain.find(L'\\', server + 1);
  return share == std::wstring::npos ? plain + L"\\" : plain.substr(0, share + 1);
}

// The root of the volume that holds a path on a drive: the folder a volume
// is mounted on, or the drive's root. Asked of the system (the drive is a
// local one by then); the drive's root when it cannot tell.
std::wstring MountRoot(const std::wstring& plain) {
  const std::wstring asked = plain.size() < MAX_PATH ? plain : ExtendedLengthForm(plain);
  std::wstring root(asked.size() + MAX_PATH, L'\0');
  if (!::GetVolumePathNameW(asked.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
    return plain.substr(0, 3);
  }
  root.resize(std::wcslen(root.c_str()));
  const std::wstring rootPlain = PlainForm(root);
  if (rootPlain.empty() || rootPlain.back() != L'\\') return rootPlain + L"\\";
  return rootPlain;
}

TDriveKind KindOf(UINT type) {
  switch (type) {
    case DRIVE_FIXED:
      return TDriveKind::Fixed;
    case DRIVE_REMOVABLE:
      return TDriveKind::Removable;
    case DRIVE_REMOTE:
      return TDriveKind::Remote;
    case DRIVE_CDROM:
      return TDriveKind::CdRom;
    case DRIVE_RAMDISK:
      return TDriveKind::RamDisk;
    case DRIVE_NO_ROOT_DIR:
      return TDriveKind::NoRootDir;
    default:
      return TDriveKind::Unknown;
  }
}

// Where a path lies: its volume's root, the drive's kind, and a name of the
// volume that is the same whichever of its roots the path goes through.
struct TVolume {
  std::wstring Root;
  TDriveKind Kind = TDriveKind::Unknown;
  std::wstring Identity;
};

TVolume VolumeOf(const std::wstring& path) {
  TVolume volume;
  const std::wstring plain = PlainForm(path);
  if (IsSharePath(plain)) {
    // A server's share is remote by its name; nothing is asked of it.
    volume.Root = ShareRoot(plain);
    volume.Kind = TDriveKind::Remote;
  } else if (IsDrivePath(plain)) {
    // The drive letter's kind comes from the process's map of drives,
    // without a look at the drive: a network drive is not reached here.
    const std::wstring letterRoot = plain.substr(0, 3);
    volume.Root = letterRoot;
    volume.Kind = KindOf(::GetDriveTypeW(letterRoot.c_str()));
    // A local drive may hold another volume mounted on one of its folders.
    if (volume.Kind == TDriveKind::Fixed || volume.Kind == TDriveKind::RamDisk ||
        volume.Kind == TDriveKind::CdRom) {
      volume.Root = MountRoot(plain);
      if (volume.Root.size() != 3 || volume.Root.compare(0, 2, letterRoot, 0, 2) != 0) {
        volume.Kind = KindOf(::GetDriveTypeW(volume.Root.c_str()));
      }
    }
  } else {
    // A volume's own name ("\\?\Volume{...}\") or another device form.
    volume.Root = MountRoot(plain);
    volume.Kind = KindOf(::GetDriveTypeW(volume.Root.c_str()));
  }
  volume.Identity = volume.Root;
  if (volume.Kind != TDriveKind::Remote) {
    wchar_t name[MAX_PATH] = {};
    if (::GetVolumeNameForVolumeMountPointW(volume.Root.c_str(), name, MAX_PATH)) {
      volume.Identity = name;
    }
  }
  ::CharUpperBuffW(volume.Identity.data(), static_cast<DWORD>(volume.Identity.size()));
  return volume;
}

}  // namespace

TNotChecked JudgeResolvedPath(const std::wstring& Path, const std::wstring& ChecksumFilePath) {
  const TVolume volume = VolumeOf(Path);
  if (JudgeDriveKind(volume.Kind, false) == TNotChecked::None) return TNotChecked::None;
  const bool same = VolumeOf(ChecksumFilePath).Identity == volume.Identity;
  return JudgeDriveKind(volume.Kind, same);
}

}  // namespace korvane
