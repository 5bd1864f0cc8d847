#include "ops/ProgressPercent.h"

#include <cmath>

namespace korvane {

namespace {

// Rounds an intermediate to double precision, also where the processor keeps
// more bits in its registers (x87).
double InDouble(double value) {
  volatile double stored = value;
  return stored;
}

}  // namespace

int ProgressPercent(uint64_t done, uint64_t total) {
  if (total == 0) return 0;
  const double ratio =
      InDouble(InDouble(static_cast<double>(done)) / InDouble(static_cast<double>(total)));
  const double value = InDouble(ratio * 100.0);
  // Rounded here rather than through the floating-point environment, whose
  // mode a library could have changed.
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5) {
    rounded = below + 1;
  } else if (fraction == 0.5) {
    rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1;
  }
  return static_cast<int>(rounded);
}

}  // namespace korvane
