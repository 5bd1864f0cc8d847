#include "engine/CheckNameSeam.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace korvane {

namespace {

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

// The last part of a path, without what follows its first dot and without
// trailing blanks and dots, in upper case.
std::wstring DeviceStem(std::wstring_view name) {
  const size_t slash = name.find_last_of(L"\\/");
  std::wstring_view last = slash == std::wstring_view::npos ? name : name.substr(slash + 1);
  if (last.size() >= 2 && last[1] == L':') last.remove_prefix(2);
  last = last.substr(0, last.find(L'.'));
  while (!last.empty() && (last.back() == L' ' || last.back() == L'.')) last.remove_suffix(1);
  std::wstring stem(last);
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return stem;
}

bool IsDeviceName(std::wstring_view name) {
  static constexpr std::array<std::wstring_view, 6> kPlain = {L"CON", L"PRN",    L"AUX",
                                                              L"NUL", L"CONIN$", L"CONOUT$"};
  const std::wstring stem = DeviceStem(name);
  if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
  // COM1-9 and LPT1-9, and the superscript digits Windows takes too.
  if (stem.size() != 4 || (stem.compare(0, 3, L"COM") != 0 && stem.compare(0, 3, L"LPT") != 0)) {
    return false;
  }
  const wchar_t digit = stem[3];
  return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
         digit == L'\u00B3';
}

}  // namespace

TNotChecked JudgeListedName(std::wstring_view Name) {
  Name = Name.substr(0, Name.find(L'\0'));
  if (Name.size() >= 4 && IsSlash(Name[0]) && (Name[1] == L'?' || IsSlash(Name[1])) &&
      (Name[2] == L'?' || Name[2] == L'.') && IsSlash(Name[3])) {
    return TNotChecked::DevicePath;
  }
  if (Name.size() >= 2 && IsSlash(Name[0]) && IsSlash(Name[1])) return TNotChecked::Network;
  const size_t colon = Name.find(L':', 0);
  const bool drive = Name.size() >= 2 && Name[1] == L':' && std::iswalpha(Name[0]);
  if (colon != std::wstring_view::npos &&
      (!drive || Name.find(L':', 2) != std::wstring_view::npos)) {
    return TNotChecked::Stream;
  }
  if (IsDeviceName(Name)) return TNotChecked::DeviceName;
  return TNotChecked::None;
}

TNotCheckedText NotCheckedReasonText(TNotChecked Reason) {
  switch (Reason) {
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
    case TNotChecked::None:
      break;
  }
  return kNotCheckedText;
}

}  // namespace korvane
