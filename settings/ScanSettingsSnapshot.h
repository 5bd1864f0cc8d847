// The scan settings as the user-interface thread last published them: the
// Filters dialog publishes a new copy on every change, and the scan worker
// takes a copy for every file it considers.
#pragma once

#include <utility>

#include "settings/ScanSettings.h"
#include "win32/SrwLock.h"

namespace korvane {

class TScanSettingsSnapshot {
 public:
  TScanSettingsSnapshot() = default;
  explicit TScanSettingsSnapshot(TScanSettings initial) : settings_(std::move(initial)) {}
  TScanSettingsSnapshot(const TScanSettingsSnapshot&) = delete;
  TScanSettingsSnapshot& operator=(const TScanSettingsSnapshot&) = delete;

  // Replaces the settings as a whole.
  void Publish(TScanSettings settings);
  // A copy of the settings last published, never a mix of two.
  TScanSettings Read() const;

 private:
  mutable SrwLock lock_;
  TScanSettings settings_;
};

}  // namespace korvane
