// The settings store: every setting is a named value under one registry key,
// read and written by eight small routines. Each routine is a complete
// open-act-close cycle of its own; nothing is cached.
//
// Every routine takes a predefined root key (HKEY_LOCAL_MACHINE,
// HKEY_CLASSES_ROOT...) and a key path; a leading backslash means the path
// starts at the root. Keys are opened with full access and no registry view
// flag, so each build uses the view of its own bitness. A key that cannot be
// opened or created is no error: the tests give false, the reads their
// defaults, the writes do nothing. A value of the wrong kind raises ERegistry.
// Call these on the user-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "win32/ProgramNames.h"

namespace korvane {

// The program's own key below HKEY_LOCAL_MACHINE.
inline constexpr std::wstring_view SettingsKey = L"\\" KORVANE_SETTINGS_KEY;

// A registry value that cannot be read or written as asked. Message() is the
// text shown to the user, with the value's name in it; what() is the same
// text in UTF-8.
class ERegistry : public std::runtime_error {
 public:
  explicit ERegistry(const std::wstring& message);
  const std::wstring& Message() const noexcept { return *message_; }

 private:
  std::shared_ptr<const std::wstring> message_;  // shared: copying never throws
};

// True when the key can be opened with full access; never creates it.
bool RegKeyExists(HKEY root, std::wstring_view key);
// True when the value exists; false also when the key cannot be opened.
// Creates the key if missing, as all the routines below do.
bool RegValueExists(HKEY root, std::wstring_view key, std::wstring_view name);

// A REG_DWORD of at most 4 bytes; any non-zero number is true. False when the
// key or the value is missing.
bool RegReadBool(HKEY root, std::wstring_view key, std::wstring_view name);
// A REG_DWORD of at most 4 bytes as a signed number. 1 when the key or the
// value is missing.
int32_t RegReadInteger(HKEY root, std::wstring_view key, std::wstring_view name);
// A REG_SZ or REG_EXPAND_SZ as stored (never expanded), up to its first zero
// character; only whole characters within the stored bytes count. Empty when
// the key or the value is missing.
std::wstring RegReadString(HKEY root, std::wstring_view key, std::wstring_view name);

// REG_DWORD 1 or 0, replacing any value of that name.
void RegWriteBool(HKEY root, std::wstring_view key, std::wstring_view name, bool value);
// REG_DWORD, replacing any value of that name.
void RegWriteInteger(HKEY root, std::wstring_view key, std::wstring_view name, int32_t value);
// REG_SZ with its terminating zero, replacing any value of that name.
void RegWriteString(HKEY root, std::wstring_view key, std::wstring_view name,
                    std::wstring_view value);

}  // namespace korvane
