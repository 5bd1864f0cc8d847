// The settings of the Filters dialog that shape a folder scan, as one value
// the user-interface thread hands to the scan worker: the engine's filters
// and the line template.
#pragma once

#include <string>
#include <string_view>

#include "engine/ScanFilters.h"

namespace korvane {

inline constexpr std::wstring_view kDefaultLineTemplate = L"%PATH%|%FILENAME%|%SIZE%|%MD5%|%SHA1%";

struct TScanSettings {
  TScanFilters Filters;
  std::wstring Template{kDefaultLineTemplate};  // LabeledEdit17

  bool operator==(const TScanSettings&) const = default;
};

}  // namespace korvane
