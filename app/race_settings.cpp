#include "app/race_settings.h"

#include <array>
#include <string_view>

#include "engine/prefs/player_prefs.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/save/player_pref.h"

namespace app {
namespace {

using engine::PlayerPrefs;

enum class Kind { Int, Float, String };

struct KeyOf {
  std::string_view name;
  Kind kind;
};

// Read by the race whatever car is selected: the level, the garage's starter grant, the wallet, the
// nitro count and switches, the tutorial stages and the wing meter the completion fills.
constexpr std::array<KeyOf, 15> kRaceKeys{{
    {"levelNumber", Kind::Int},
    {"InitfirstCar", Kind::Int},
    {"SelectedCarID", Kind::String},
    {game::CashManager::hashKeyCash, Kind::Int},
    {"NitroAvailable", Kind::Int},
    {"Vibration", Kind::Int},
    {"Music", Kind::Int},
    {"Sound", Kind::Int},
    {"WingReach", Kind::Int},
    {"WingFillReach", Kind::Float},
    {"FlyUpgradeTutorial", Kind::Float},
    {"SpeedUpgradeTutorial", Kind::Int},
    {"MissionReached", Kind::Int},
    {"hasKeySwipeToNavitage", Kind::Int},
    {"hasKeySwipeToFlight", Kind::Int},
}};

// The selected car's keys, each its car key followed by this: ownership, the three upgrades' bonus,
// price and level, and the fitted add-on of each kind.
constexpr std::array<KeyOf, 13> kCarKeySuffixes{{
    {"", Kind::Int},
    {"_Speed", Kind::Float},
    {"_Cash", Kind::Float},
    {"_counter", Kind::Int},
    {"_Handling", Kind::Float},
    {"Handling_Cash", Kind::Float},
    {"Handling_counter", Kind::Int},
    {"_FlyTimer", Kind::Float},
    {"FlyTimer_Cash", Kind::Float},
    {"FlyTimer_counter", Kind::Int},
    {"SelectedWheels", Kind::String},
    {"SelectedPaint", Kind::String},
    {"SelectedWings", Kind::String},
}};

void Capture(const std::string& key, Kind kind, RaceSettings& settings) {
  if (!PlayerPrefs::HasKey(key)) return;
  switch (kind) {
    case Kind::Int: settings.values.push_back({key, PlayerPrefs::GetInt(key)}); break;
    case Kind::Float: settings.values.push_back({key, PlayerPrefs::GetFloat(key)}); break;
    case Kind::String: settings.values.push_back({key, PlayerPrefs::GetString(key)}); break;
  }
}

// The car the race will build for the player, read as the garage reads it without creating one.
std::string SelectedCar() {
  if (const game::GarageManager* garage = game::GarageManager::instance) return garage->GetSelectedCar();
  return PlayerPrefs::GetString("SelectedCarID", "Defualt");
}

}  // namespace

RaceSettings CaptureRaceSettings() {
  RaceSettings settings;
  for (const KeyOf& key : kRaceKeys) Capture(std::string(key.name), key.kind, settings);
  const std::string car = SelectedCar();
  for (const KeyOf& suffix : kCarKeySuffixes) Capture(car + std::string(suffix.name), suffix.kind, settings);
  settings.canShowBooster = game::PlayerPref::canShowBooster;
  return settings;
}

void RestoreRaceSettings(const RaceSettings& settings) {
  const engine::PlayerPrefs::Batch together;
  for (const StoredSetting& setting : settings.values) {
    if (const auto* i = std::get_if<std::int32_t>(&setting.value)) PlayerPrefs::SetInt(setting.key, *i);
    if (const auto* f = std::get_if<float>(&setting.value)) PlayerPrefs::SetFloat(setting.key, *f);
    if (const auto* s = std::get_if<std::string>(&setting.value)) PlayerPrefs::SetString(setting.key, *s);
  }
  game::PlayerPref::canShowBooster = settings.canShowBooster;
}

}  // namespace app
