// Where a handler object sends the picked file, whom it starts when no one
// reads there, and where its menu text comes from.
#pragma once

#include <string>

#include "shellext/MenuCaption.h"

namespace korvane::shellext {

struct HandlerSettings {
  std::wstring Mailslot;  // full name, "\\.\mailslot\..."
  std::wstring Program;   // full path of the program file
  LanguageSource Language;
  HMODULE IconModule;  // holds the item's icon as resource kIconId
};

// The icon resource of the library (the program's icon).
inline constexpr int kIconId = 1;

// The program's own places: its mailslot, Korvane.exe and the "Langs"
// folder beside this library, and its settings key in this build's view.
HandlerSettings InstalledSettings();

}  // namespace korvane::shellext
