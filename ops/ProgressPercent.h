// The percentage a file run reports after `done` of `total` bytes.
#pragma once

#include <cstdint>

namespace korvane {

// done ÷ total × 100 in double precision, rounded to the nearest whole
// number with halves to the even neighbour; 0 when total is 0.
int ProgressPercent(uint64_t done, uint64_t total);

}  // namespace korvane
