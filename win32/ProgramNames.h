// The names by which the program's binaries find each other: the program,
// the Explorer library and the installer. Each is defined here once; the
// installer script reads these lines, so each definition stays on one line
// of the form: #define NAME "value" (C escapes, backslashes doubled).
#pragma once

// The program's mailslot: this prefix (shared by the senders' reply
// mailslots) and the name after it.
#define KORVANE_MAILSLOT_PREFIX "\\\\.\\mailslot\\Pakrun\\"
#define KORVANE_MAILSLOT_NAME "MD5"
// The program's settings key below HKEY_LOCAL_MACHINE.
#define KORVANE_SETTINGS_KEY "SOFTWARE\\Vellumark\\Korvane"
// The settings value naming the language in use.
#define KORVANE_LANGUAGE_VALUE "cbLang"
// The context-menu handler's name under "*\shellex\ContextMenuHandlers".
#define KORVANE_HANDLER_NAME "Quenfold"

#ifdef __cplusplus
#include <string_view>

namespace korvane {

inline constexpr std::string_view kIpcNamePrefix = KORVANE_MAILSLOT_PREFIX;
inline constexpr std::string_view kProgramMailslotName = KORVANE_MAILSLOT_NAME;
inline constexpr std::wstring_view kProgramMailslotPath =
    L"" KORVANE_MAILSLOT_PREFIX KORVANE_MAILSLOT_NAME;
inline constexpr std::wstring_view kProgramSettingsKey = L"" KORVANE_SETTINGS_KEY;
inline constexpr std::wstring_view kLanguageValueName = L"" KORVANE_LANGUAGE_VALUE;
inline constexpr std::wstring_view kContextMenuHandlerName = L"" KORVANE_HANDLER_NAME;

}  // namespace korvane
#endif
