#include <utility>

#include "settings/ScanSettingsSnapshot.h"

namespace korvane {

void TScanSettingsSnapshot::Publish(TScanSettings settings) {
  // The old template is freed after the lock is given up.
  {
    const SrwLock::Exclusive hold(lock_);
    std::swap(settings_, settings);
  }
}

TScanSettings TScanSettingsSnapshot::Read() const {
  const SrwLock::Shared hold(lock_);
  return settings_;
}

}  // namespace korvane
