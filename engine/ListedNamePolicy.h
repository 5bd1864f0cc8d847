// What a checksum file may not make the program open. A checksum file comes
// from wherever the files it lists came from, so its names are outside
// input: only plain files on a local volume (or on the checksum file's own
// volume) are opened. Two judgements stand before the open:
//
//   JudgeListedName(name)       the name as written (either slash), on its
//                               text alone: no system call, portable.
//   JudgeResolvedPath(path, …)  the full path it resolves to, by the kind of
//                               drive it lies on (Windows).
//
// Opening the name would already do the harm for the first kinds: a server's
// name makes an SMB connection (and may hand it the user's credentials), a
// pipe's server sees a client connect. After the open, the file views refuse
// any handle that is not a disk file (win32/FileViews.h): that is the second
// line, for what the names cannot tell.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

enum class TNotChecked {
  None,         // nothing keeps the name from being opened
  Network,      // "\\server\share\f" or "//server/share/f"
  DevicePath,   // "\\?\…", "\\.\…" (either slash), "\??\…"
  DeviceName,   // CON, NUL, COM1, LPT¹, CONIN$… in any folder, with any extension
  Stream,       // "name:stream", "name::$DATA": a colon past a leading "X:"
  OtherVolume,  // on a network, removable or unknown drive other than the checksum file's
  NotAFile,     // opened, and found not to be a disk file (a pipe, a character device)
};

// What keeps a listed name from being opened, judged on the name alone as
// Windows would take it; None when nothing does. A device name counts as
// Windows counts it: in the last part of the path (after "." and ".." parts
// are taken away), letter case ignored, whatever follows its first dot, with
// trailing blanks and dots dropped ("sub\nul.txt", "NUL.tar.gz", "con " and
// "COM1." are devices; "con.d\x", "COM10" and "NULL" are not). A name holding
// a NUL character is judged up to it, as the system would read it.
TNotChecked JudgeListedName(std::wstring_view Name);

// The kinds of drive that GetDriveTypeW tells.
enum class TDriveKind { Fixed, Removable, Remote, CdRom, RamDisk, NoRootDir, Unknown };

// The rule for a resolved path: a file on a network or removable drive, on a
// drive of a kind the system cannot tell, or whose root is no volume, is not
// opened (OtherVolume), unless it lies on the checksum file's own volume (a
// checksum file on a USB stick or a share checks its own files). Fixed
// drives, RAM disks and optical discs are local and are opened.
TNotChecked JudgeDriveKind(TDriveKind Kind, bool OnChecksumFileVolume);

#ifdef _WIN32
// JudgeDriveKind for a resolved absolute path ("C:\…", "\\server\share\…",
// "\\?\C:\…" or "\\?\UNC\…"), against the checksum file's own path. The
// kind of a drive letter comes from GetDriveTypeW, which reads the process's
// map of drives and does not reach a network drive; a server's share is
// remote by its name and is not asked at all. A volume mounted on a folder of
// a local drive is found with GetVolumePathNameW, and volumes are the same
// when their volume names (or, for shares, their roots) are. The path itself
// need not exist.
TNotChecked JudgeResolvedPath(const std::wstring& Path, const std::wstring& ChecksumFilePath);
#endif

// The language key and English text of a reason, for SetLanguageVar.
struct TNotCheckedText {
  std::wstring_view Key;
  std::wstring_view Default;
};

// "not checked", the word before every reason.
inline constexpr TNotCheckedText kNotCheckedText = {L"CHECK_NOT_CHECKED", L"not checked"};

// The text of each reason ("a device"); for None, kNotCheckedText.
TNotCheckedText NotCheckedReasonText(TNotChecked Reason);

// The program's text lookup (SetLanguageVar): the text of a key, or its
// English default.
using TTextLookup = std::wstring (*)(const std::wstring& Key, const std::wstring& Default);

// What the Result column shows for a file not checked: "not checked: a
// device", each part looked up through `Lookup`; "not checked" for None.
std::wstring NotCheckedResultText(TNotChecked Reason, TTextLookup Lookup);

}  // namespace korvane
