#include <utility>

#include "settings/ScanSettingsSnapshot.h"

namespace korvane {

TScanSettingsSnapshot::TScanSettingsSnapshot(TScanSettings initial)
    : settings_(std::make_shared<const TScanSettings>(std::move(initial))) {}

void TScanSettingsSnapshot::Publish(TScanSettings settings) {
  std::shared_ptr<const TScanSettings> published =
      std::make_shared<const TScanSettings>(std::move(settings));
  // The old settings are freed after the lock is given up, unless a reader
  // still holds them.
  {
    const SrwLock::Exclusive hold(lock_);
    settings_.swap(published);
  }
}

TScanSettings TScanSettingsSnapshot::Read() const { return *Shared(); }

std::shared_ptr<const TScanSettings> TScanSettingsSnapshot::Shared() const {
  const SrwLock::Shared hold(lock_);
  return settings_;
}

}  // namespace korvane
