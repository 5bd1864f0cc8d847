// The progress percentage: double precision, halves to the even neighbour.
#include <gtest/gtest.h>

#include <cstdint>

#include "ops/ProgressPercent.h"

namespace {

struct ProgressCase {
  uint64_t Done;
  uint64_t Total;
  int Expected;
};

TEST(ProgressPercentTest, RoundsToNearestWithHalvesToEven) {
  const ProgressCase cases[] = {
      {0, 10, 0},
      {10, 10, 100},
      {1048576, 1048577, 100},  // 99.9999... after the first of two views
      {1048576, 2097152, 50},
      {1, 8, 12},  // 12.5
      {3, 8, 38},  // 37.5
      {5, 8, 62},  // 62.5
      {7, 8, 88},  // 87.5
      {1, 3, 33},
      {2, 3, 67},
      {1, 1000, 0},      // 0.1
      {999, 1000, 100},  // 99.9
      {uint64_t{1} << 40, uint64_t{1} << 41, 50},
      {0, 0, 0},
  };
  for (const ProgressCase& c : cases) {
    EXPECT_EQ(korvane::ProgressPercent(c.Done, c.Total), c.Expected) << c.Done << " of " << c.Total;
  }
}

}  // namespace
