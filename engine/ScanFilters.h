// The folder scan's filters: which files of a listing the scan reports, as
// one value (the Filters dialog's check boxes and number field).
#pragma once

#include <cstdint>

namespace korvane {

// The size limit's range, in MB of 1,048,576 bytes.
inline constexpr int32_t kMinSizeLimitMB = 1;
inline constexpr int32_t kMaxSizeLimitMB = 100000;
inline constexpr int32_t kDefaultSizeLimitMB = 50;

struct TScanFilters {
  bool SkipEmpty = false;                 // CheckBox1
  bool ValidPEOnly = false;               // CheckBox3
  bool SkipHidden = false;                // cbSkipHiddenFiles
  bool SkipSystem = false;                // cbSkipSystemFiles
  bool SkipBigger = false;                // cbSkipBiggerFiles
  int32_t LimitMB = kDefaultSizeLimitMB;  // SpinEdit1

  bool operator==(const TScanFilters&) const = default;
};

}  // namespace korvane
