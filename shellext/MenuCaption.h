// The text of the menu item: English, or the text of the program's language
// file when that file has one.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace korvane::shellext {

inline constexpr std::wstring_view kDefaultCaption = L"Checksum with Korvane";
// The key of the item's text in section "Language" of a language file.
inline constexpr std::wstring_view kCaptionKey = L"ContextMenu.Caption";

// Where the language in use is found: the settings key whose value "cbLang"
// names it, and the folder of the language files (ending in a backslash).
struct LanguageSource {
  HKEY Root;
  std::wstring SettingsKey;
  std::wstring Folder;
};

// The item's text: the value of kCaptionKey in the file named by "cbLang",
// or kDefaultCaption when no language is named, the name is not a plain
// file name, the file is missing, or it has no such key or an empty one.
std::wstring MenuCaption(const LanguageSource& source);

}  // namespace korvane::shellext
