// The settings of the Filters dialog that shape a folder scan, as one value
// the user-interface thread hands to the scan worker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// The number field's range, in MB of 1,048,576 bytes.
inline constexpr int32_t kMinSizeLimitMB = 1;
inline constexpr int32_t kMaxSizeLimitMB = 100000;
inline constexpr int32_t kDefaultSizeLimitMB = 50;

inline constexpr std::wstring_view kDefaultLineTemplate = L"%PATH%|%FILENAME%|%SIZE%|%MD5%|%SHA1%";

struct TScanFilters {
  bool SkipEmpty = false;                 // CheckBox1
  bool ValidPEOnly = false;               // CheckBox3
  bool SkipHidden = false;                // cbSkipHiddenFiles
  bool SkipSystem = false;                // cbSkipSystemFiles
  bool SkipBigger = false;                // cbSkipBiggerFiles
  int32_t LimitMB = kDefaultSizeLimitMB;  // SpinEdit1

  bool operator==(const TScanFilters&) const = default;
};

struct TScanSettings {
  TScanFilters Filters;
  std::wstring Template{kDefaultLineTemplate};  // LabeledEdit17

  bool operator==(const TScanSettings&) const = default;
};

}  // namespace korvane
