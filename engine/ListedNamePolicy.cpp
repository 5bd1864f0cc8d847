#include "engine/ListedNamePolicy.h"

#include <initializer_list>
#include <vector>

namespace korvane {
namespace {

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

wchar_t AsciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

bool EqualsAsciiNoCase(std::wstring_view text, std::wstring_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (AsciiUpper(text[i]) != upper[i]) return false;
  }
  return true;
}

// "\\?\", "\\.\" and "\\?" or "\\." alone, either slash; "\??\" too.
bool IsDevicePath(std::wstring_view name) {
  if (name.size() >= 3 && IsSlash(name[0]) && IsSlash(name[1]) &&
      (name[2] == L'.' || name[2] == L'?')) {
    return name.size() == 3 || IsSlash(name[3]);
  }
  return name.size() >= 4 && IsSlash(name[0]) && name[1] == L'?' && name[2] == L'?' &&
         IsSlash(name[3]);
}

// The digits after COM and LPT that make a device: 1 to 9 and the Latin-1
// superscripts one, two and three.
bool IsPortDigit(wchar_t c) {
  return (c >= L'1' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3';
}

// One part of a path, as the system takes it for a device: what stands
// before its first dot or colon, without trailing blanks.
bool IsDeviceBase(std::wstring_view part) {
  const size_t end = part.find_first_of(L".:");
  std::wstring_view base = part.substr(0, end);
  while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
  for (std::wstring_view device : {L"CON", L"NUL", L"AUX", L"PRN", L"CONIN$", L"CONOUT$"}) {
    if (EqualsAsciiNoCase(base, device)) return true;
  }
  return base.size() == 4 && IsPortDigit(base[3]) &&
         (EqualsAsciiNoCase(base.substr(0, 3), L"COM") ||
          EqualsAsciiNoCase(base.substr(0, 3), L"LPT"));
}

// The part of the path that names what is opened: the last one once "."
// parts are dropped and each ".." takes the part before it away. A part of
// dots and blanks alone counts as "." (Windows drops trailing dots and
// blanks, so "...", ". ." come to nothing).
std::wstring_view LastPart(std::wstring_view path) {
  std::vector<std::wstring_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSlash(path[end])) ++end;
    const std::wstring_view part = path.substr(start, end - start);
    if (part == L"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (part.find_first_not_of(L". ") != std::wstring_view::npos) {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts.empty() ? std::wstring_view() : parts.back();
}

}  // namespace

TNotChecked JudgeListedName(std::wstring_view Name) {
  // The system reads a name up to its first NUL.
  Name = Name.substr(0, Name.find(L'\0'));
  if (IsDevicePath(Name)) return TNotChecked::DevicePath;
  if (Name.size() >= 2 && IsSlash(Name[0]) && IsSlash(Name[1])) return TNotChecked::Network;
  // A leading "X:" names a drive; any other colon a stream (or, after a
  // device name, the device: "NUL:").
  const bool drive = Name.size() >= 2 && IsAsciiLetter(Name[0]) && Name[1] == L':';
  const std::wstring_view path = drive ? Name.substr(2) : Name;
  if (IsDeviceBase(LastPart(path))) return TNotChecked::DeviceName;
  if (path.find(L':') != std::wstring_view::npos) return TNotChecked::Stream;
  return TNotChecked::None;
}

TNotChecked JudgeDriveKind(TDriveKind Kind, bool OnChecksumFileVolume) {
  switch (Kind) {
    case TDriveKind::Fixed:
    case TDriveKind::RamDisk:
    case TDriveKind::CdRom:
      return TNotChecked::None;
    case TDriveKind::Removable:
    case TDriveKind::Remote:
    case TDriveKind::NoRootDir:
    case TDriveKind::Unknown:
      break;
  }
  return OnChecksumFileVolume ? TNotChecked::None : TNotChecked::OtherVolume;
}

TNotCheckedText NotCheckedReasonText(TNotChecked Reason) {
  switch (Reason) {
    case TNotChecked::None:
      break;
    case TNotChecked::Network:
      return {L"CHECK_NOT_CHECKED_NETWORK", L"a network name"};
    case TNotChecked::DevicePath:
      return {L"CHECK_NOT_CHECKED_DEVICE_PATH", L"a device path"};
    case TNotChecked::DeviceName:
      return {L"CHECK_NOT_CHECKED_DEVICE", L"a device"};
    case TNotChecked::Stream:
      return {L"CHECK_NOT_CHECKED_STREAM", L"an alternate data stream"};
    case TNotChecked::OtherVolume:
      return {L"CHECK_NOT_CHECKED_VOLUME", L"on a network, removable or unknown drive"};
    case TNotChecked::NotAFile:
      return {L"CHECK_NOT_CHECKED_NOT_A_FILE", L"not a plain file"};
  }
  return kNotCheckedText;
}

std::wstring NotCheckedResultText(TNotChecked Reason, TTextLookup Lookup) {
  std::wstring text =
      Lookup(std::wstring(kNotCheckedText.Key), std::wstring(kNotCheckedText.Default));
  if (Reason == TNotChecked::None) return text;
  const TNotCheckedText reason = NotCheckedReasonText(Reason);
  return text + L": " + Lookup(std::wstring(reason.Key), std::wstring(reason.Default));
}

}  // namespace korvane
