#include "shellext/HandlerSettings.h"

#include "shellext/HandlerIdentity.h"
#include "shellext/ThisModule.h"

namespace korvane::shellext {

HandlerSettings InstalledSettings() {
  const std::wstring folder = ThisModuleFolder();
  return {std::wstring(kProgramMailslot),
          folder + std::wstring(kProgramFileName),
          {HKEY_LOCAL_MACHINE, std::wstring(kSettingsKey), folder + std::wstring(kLanguageFolder)},
          ThisModule()};
}

}  // namespace korvane::shellext
