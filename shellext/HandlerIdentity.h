// The names by which Explorer and the program find the context-menu handler.
#pragma once

#include <windows.h>

#include <string_view>

#include "win32/ProgramNames.h"

namespace korvane::shellext {

// The handler's class, {04F79B61-83CE-4AFA-A9BF-E54536930333}.
inline constexpr CLSID kHandlerClsid = {
    0x04f79b61, 0x83ce, 0x4afa, {0xa9, 0xbf, 0xe5, 0x45, 0x36, 0x93, 0x03, 0x33}};
inline constexpr std::wstring_view kHandlerClsidText = L"{04F79B61-83CE-4AFA-A9BF-E54536930333}";

// The name of the handler under "*\shellex\ContextMenuHandlers"; the program
// tests that key to learn whether the library is registered.
inline constexpr std::wstring_view kHandlerName = kContextMenuHandlerName;

// The program's mailslot, which the running instance reads paths from.
inline constexpr std::wstring_view kProgramMailslot = kProgramMailslotPath;

// The program file, beside the library.
inline constexpr std::wstring_view kProgramFileName = L"Korvane.exe";

// The program's settings key below HKEY_LOCAL_MACHINE, its value naming the
// language in use, and the folder of the language files beside the library.
inline constexpr std::wstring_view kSettingsKey = kProgramSettingsKey;
inline constexpr std::wstring_view kLanguageValue = kLanguageValueName;
inline constexpr std::wstring_view kLanguageFolder = L"Langs\\";

// The language-independent name of the menu command.
inline constexpr std::wstring_view kVerb = L"korvane";

}  // namespace korvane::shellext
