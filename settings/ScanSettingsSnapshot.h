// The scan settings as the user-interface thread last published them: the
// Filters dialog publishes a new copy on every change, and the scan worker
// takes the settings for every file it considers.
#pragma once

#include <memory>

#include "settings/ScanSettings.h"
#include "win32/SrwLock.h"

namespace korvane {

class TScanSettingsSnapshot {
 public:
  TScanSettingsSnapshot() : TScanSettingsSnapshot(TScanSettings{}) {}
  explicit TScanSettingsSnapshot(TScanSettings initial);
  TScanSettingsSnapshot(const TScanSettingsSnapshot&) = delete;
  TScanSettingsSnapshot& operator=(const TScanSettingsSnapshot&) = delete;

  // Replaces the settings as a whole.
  void Publish(TScanSettings settings);
  // A copy of the settings last published, never a mix of two.
  TScanSettings Read() const;
  // The settings last published, shared: they never change once published.
  std::shared_ptr<const TScanSettings> Shared() const;

 private:
  mutable SrwLock lock_;
  std::shared_ptr<const TScanSettings> settings_;
};

}  // namespace korvane
