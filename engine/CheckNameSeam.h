// What a checksum file may not make the check open, judged before the open.
// This is the check's side of the listed-name policy, with the policy's own
// names and reasons; until the policy's full rules are in the engine it
// judges the plain cases here (a server's share, a device path or name, a
// stream, a network drive other than the checksum file's). The check reads
// nothing else of it, so the whole policy takes this file's place as it is.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

enum class TNotChecked {
  None,         // nothing keeps the name from being opened
  Network,      // "\\server\share\f" or "//server/share/f"
  DevicePath,   // "\\?\…", "\\.\…" (either slash), "\??\…"
  DeviceName,   // CON, NUL, COM1, LPT1, CONIN$… in any folder, with any extension
  Stream,       // "name:stream": a colon past a leading "X:"
  OtherVolume,  // on a network drive other than the checksum file's
  NotAFile,     // opened, and found not to be a disk file
};

// What keeps a listed name (either slash) from being opened, on its text
// alone; None when nothing does.
TNotChecked JudgeListedName(std::wstring_view Name);

#ifdef _WIN32
// The rule for a resolved absolute path, against the checksum file's own
// path: a drive letter the system calls remote, unless it is the checksum
// file's own drive.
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

}  // namespace korvane
