#include "app/ProgramPlaces.h"
#include "settings/uRegistryFunctions.h"

namespace korvane {

TProgramPlaces ProgramPlaces{HKEY_LOCAL_MACHINE, std::wstring(SettingsKey), "MD5"};

}  // namespace korvane
