// Where the program keeps its settings and on which mailslot it listens. The
// program always uses HKEY_LOCAL_MACHINE\SOFTWARE\Vellumark\Korvane and the
// mailslot "MD5"; tests that create the real windows in their own process
// point these at places of their own before they do.
#pragma once

#include <windows.h>

#include <string>

namespace korvane {

struct TProgramPlaces {
  HKEY SettingsRoot;
  std::wstring SettingsPath;
  // The mailslot name after the common prefix; empty: no mailslot and no
  // single-instance check (only for windows made inside a test).
  std::string MailslotName;
};

extern TProgramPlaces ProgramPlaces;

}  // namespace korvane
