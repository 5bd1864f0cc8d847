// Where settings are kept: a root key and a key path below it. The program
// keeps its own under HKEY_LOCAL_MACHINE\SOFTWARE\Vellumark\Korvane; windows
// made inside a test keep theirs in a place of the test's own.
#pragma once

#include <windows.h>

#include <string>

#include "settings/uRegistryFunctions.h"

namespace korvane {

struct TSettingsLocation {
  HKEY Root;
  std::wstring Path;
};

// The program's own key.
inline TSettingsLocation ProgramSettingsLocation() {
  return {HKEY_LOCAL_MACHINE, std::wstring(SettingsKey)};
}

}  // namespace korvane
