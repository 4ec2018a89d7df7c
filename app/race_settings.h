#pragma once
// The stored settings a race reads, as they stood when it began: the level, the selected car with its
// fitted add-ons and bought upgrades, the nitro charges, the wallet, the tutorial stages and switches.
// A recorded race carries them so that its replay, in a store of its own, starts from the same place.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct StoredSetting {
  std::string key;
  std::variant<std::int32_t, float, std::string> value;

  bool operator==(const StoredSetting&) const = default;
};

struct RaceSettings {
  // Only keys that were stored: an absent key stays absent, since some readers test for presence.
  std::vector<StoredSetting> values;
  // The boost-panel pacing counter, which lives in the process rather than the store.
  int canShowBooster = 0;

  bool operator==(const RaceSettings&) const = default;
};

// Needs the stored settings open.
RaceSettings CaptureRaceSettings();
// Writes every captured value into the open store and sets the in-process counter.
void RestoreRaceSettings(const RaceSettings& settings);

}  // namespace app
