/*
 * Maps typed getters and setters onto keys in the engine's preference store, with no cache, so
 * each read asks the store. A getter's default is what a player without that key sees. Per-car
 * values build their key from the car's name and a suffix. The key strings and the type used for
 * each are the save format: changing either side of a pair cuts off the values already stored.
 */
#include "game/save/player_pref.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// The highest level index, inclusive: 0 to 99 makes 100 levels.
constexpr int kLevelLimit = 99;
constexpr float kStartingPrice = 50.f;

// The first write under a key stores the starting price whatever the argument: asking for 120 on a
// new key stores 50, and asking again stores 120. Callers that need the real figure must read it
// back.
void SetPrice(const std::string& key, float cashNeeded) {
  PlayerPrefs::SetFloat(key, PlayerPrefs::HasKey(key) ? cashNeeded : kStartingPrice);
}

}  // namespace

// Reading can also write: a stored -3 is replaced by 0 and a stored 150 by 99, while a missing key
// gives 0 and writes nothing.
int PlayerPref::LevelNumber() {
  const int stored = PlayerPrefs::GetInt("levelNumber", 0);
  if (stored >= 0 && stored <= kLevelLimit) return stored;
  // The level indexes the catalogue; an older or edited store may hold one past either end. Storing the
  // clamped value back makes this warning the only one.
  const int clamped = stored < 0 ? 0 : kLevelLimit;
  engine::EngineLog::Warning("The stored level index " + std::to_string(stored) + " is outside 0-" +
                             std::to_string(kLevelLimit) + "; playing level index " + std::to_string(clamped));
  PlayerPrefs::SetInt("levelNumber", clamped);
  return clamped;
}
void PlayerPref::SetLevelNumber(int value) {
  // A value above the limit is ignored and the previous level stays, so finishing the last level
  // cannot move past it. A negative value is stored and becomes 0 at the next read.
  if (value <= kLevelLimit) PlayerPrefs::SetInt("levelNumber", value);
}
int PlayerPref::FirstLaunch() { return PlayerPrefs::GetInt("FirstLaunch", 0); }
void PlayerPref::SetFirstLaunch(int value) { PlayerPrefs::SetInt("FirstLaunch", value); }
int PlayerPref::CarLastPosition() { return PlayerPrefs::GetInt("CarLastPosition", 0); }
void PlayerPref::SetCarLastPosition(int value) { PlayerPrefs::SetInt("CarLastPosition", value); }
float PlayerPref::CarFlight() { return PlayerPrefs::GetFloat("CarFlight", 0.5f); }
void PlayerPref::SetCarFlight(float value) { PlayerPrefs::SetFloat("CarFlight", value); }
// One value for the whole game under its own key; the overload that takes a car's name uses a
// different key, and neither affects the other.
float PlayerPref::CarHandling() { return PlayerPrefs::GetFloat("CarHandling", 0.f); }
void PlayerPref::SetCarHandling(float value) { PlayerPrefs::SetFloat("CarHandling", value); }
// A new player starts with 2.
int PlayerPref::NitroAvailable() { return PlayerPrefs::GetInt("NitroAvailable", 2); }
void PlayerPref::SetNitroAvailable(int value) { PlayerPrefs::SetInt("NitroAvailable", value); }
int PlayerPref::RAdNeededForNitro() { return PlayerPrefs::GetInt("RAdNeededForNitro", 0); }
void PlayerPref::SetRAdNeededForNitro(int value) { PlayerPrefs::SetInt("RAdNeededForNitro", value); }
int PlayerPref::Vibration() { return PlayerPrefs::GetInt("Vibration", 1); }
void PlayerPref::SetVibration(int value) { PlayerPrefs::SetInt("Vibration", value); }
// The sound manager plays music only when this is exactly 1, so any other number turns it off.
int PlayerPref::Music() { return PlayerPrefs::GetInt("Music", 1); }
void PlayerPref::SetMusic(int value) { PlayerPrefs::SetInt("Music", value); }
int PlayerPref::Sound() { return PlayerPrefs::GetInt("Sound", 1); }
void PlayerPref::SetSound(int value) { PlayerPrefs::SetInt("Sound", value); }
int PlayerPref::WingReach() { return PlayerPrefs::GetInt("WingReach", 1); }
void PlayerPref::SetWingReach(int value) { PlayerPrefs::SetInt("WingReach", value); }
float PlayerPref::WingFillReach() { return PlayerPrefs::GetFloat("WingFillReach", 0.f); }
void PlayerPref::SetWingFillReach(float value) { PlayerPrefs::SetFloat("WingFillReach", value); }
// Stored as a float, unlike the speed tutorial's value below, which is an int; reads and writes
// must keep to that.
float PlayerPref::FlyUpgradeTutorial() { return PlayerPrefs::GetFloat("FlyUpgradeTutorial", 0.f); }
void PlayerPref::SetFlyUpgradeTutorial(float value) { PlayerPrefs::SetFloat("FlyUpgradeTutorial", value); }
int PlayerPref::SpeedUpgradeTutorial() { return PlayerPrefs::GetInt("SpeedUpgradeTutorial", 0); }
void PlayerPref::SetSpeedUpgradeTutorial(int value) { PlayerPrefs::SetInt("SpeedUpgradeTutorial", value); }
int PlayerPref::MissionReached() { return PlayerPrefs::GetInt("MissionReached", 0); }
void PlayerPref::SetMissionReached(int value) { PlayerPrefs::SetInt("MissionReached", value); }

// A car called "A" uses "A_Speed", "A_Cash" and "A_counter" for its speed upgrade; the last two do
// not name speed.
void PlayerPref::SetCarSpeed(const std::string& keyValue, float value) {
  PlayerPrefs::SetFloat(keyValue + "_Speed", value);
}
float PlayerPref::GetCarSpeed(const std::string& keyValue) { return PlayerPrefs::GetFloat(keyValue + "_Speed", 0.f); }
void PlayerPref::SetCashForSpeed(const std::string& keyValue, float cashNeeded) {
  SetPrice(keyValue + "_Cash", cashNeeded);
}
// Gives 0 until a price has been stored; the starting price appears only after the first
// SetCashForSpeed.
float PlayerPref::GetCashForSpeed(const std::string& keyValue) {
  return PlayerPrefs::GetFloat(keyValue + "_Cash", 0.f);
}
void PlayerPref::SetCountForSpeed(const std::string& keyValue, int count) {
  PlayerPrefs::SetInt(keyValue + "_counter", count);
}
// Counts start at 1, not 0, for a car with nothing stored, and the handling and fly timer counts
// do the same.
int PlayerPref::GetCountForSpeed(const std::string& keyValue) { return PlayerPrefs::GetInt(keyValue + "_counter", 1); }

void PlayerPref::SetCarHandling(const std::string& keyValue, float value) {
  PlayerPrefs::SetFloat(keyValue + "_Handling", value);
}
float PlayerPref::GetCarHandling(const std::string& keyValue) {
  return PlayerPrefs::GetFloat(keyValue + "_Handling", 0.f);
}
// This suffix has no leading underscore, unlike "_Handling": car "A" uses "AHandling_Cash". A car
// named "AHandling" would share that key for its speed price, so car names must not end in
// "Handling" or, likewise, "FlyTimer".
void PlayerPref::SetCashForHandling(const std::string& keyValue, float cashNeeded) {
  SetPrice(keyValue + "Handling_Cash", cashNeeded);
}
float PlayerPref::GetCashForHandling(const std::string& keyValue) {
  return PlayerPrefs::GetFloat(keyValue + "Handling_Cash", 0.f);
}
void PlayerPref::SetCountForHandling(const std::string& keyValue, int count) {
  PlayerPrefs::SetInt(keyValue + "Handling_counter", count);
}
int PlayerPref::GetCountForHandling(const std::string& keyValue) {
  return PlayerPrefs::GetInt(keyValue + "Handling_counter", 1);
}

void PlayerPref::SetCarFlyTimer(const std::string& keyValue, float value) {
  PlayerPrefs::SetFloat(keyValue + "_FlyTimer", value);
}
float PlayerPref::GetCarFlyTimer(const std::string& keyValue) {
  return PlayerPrefs::GetFloat(keyValue + "_FlyTimer", 0.f);
}
void PlayerPref::SetCountForFlyTimer(const std::string& keyValue, int count) {
  PlayerPrefs::SetInt(keyValue + "FlyTimer_counter", count);
}
int PlayerPref::GetCountForFlyTimer(const std::string& keyValue) {
  return PlayerPrefs::GetInt(keyValue + "FlyTimer_counter", 1);
}
// The price goes with the fly timer value and its count, and follows the same first-write rule as
// the other two prices.
void PlayerPref::SetCashForFlight(const std::string& keyValue, float cashNeeded) {
  SetPrice(keyValue + "FlyTimer_Cash", cashNeeded);
}
float PlayerPref::GetCashForFlight(const std::string& keyValue) {
  return PlayerPrefs::GetFloat(keyValue + "FlyTimer_Cash", 0.f);
}

// The argument is the complete key, with no suffix added, so it must differ from every other key
// in the store. The version without a name keeps a separate value under "RAdNeededForNitro",
// unless that very text is passed here.
void PlayerPref::SetRAdNeededForNitro(const std::string& rAdneeded, int value) {
  PlayerPrefs::SetInt(rAdneeded, value);
}
int PlayerPref::GetRAdNeededForNitro(const std::string& rAdneeded) { return PlayerPrefs::GetInt(rAdneeded, 0); }

}  // namespace game
