#pragma once
// Named, typed accessors of the gameplay values in the stored settings. Properties read as `Name()`
// and write as `SetName(value)`; per-car members build their key from the car key every call.
#include <string>

namespace game {

class PlayerPref {
 public:
  PlayerPref() = delete;

  // Zero-based; the setter ignores values of 100 or more, so the catalogue needs at most 100 levels.
  static int LevelNumber();
  static void SetLevelNumber(int value);
  static int FirstLaunch();
  static void SetFirstLaunch(int value);
  static int CarLastPosition();
  static void SetCarLastPosition(int value);
  static float CarFlight();
  static void SetCarFlight(float value);
  // Not the same value as the per-car GetCarHandling(keyValue).
  static float CarHandling();
  static void SetCarHandling(float value);
  static int NitroAvailable();
  static void SetNitroAvailable(int value);
  static int RAdNeededForNitro();
  static void SetRAdNeededForNitro(int value);
  static int Vibration();
  static void SetVibration(int value);
  static int Music();
  static void SetMusic(int value);
  static int Sound();
  static void SetSound(int value);
  // Every game sound plays only while the "Sound" switch is above 0.
  static bool SoundOn() { return Sound() > 0; }
  static int WingReach();
  static void SetWingReach(int value);
  static float WingFillReach();
  static void SetWingFillReach(float value);
  // A float although it only holds 0, 1 or 2: its readers compare and add floats.
  static float FlyUpgradeTutorial();
  static void SetFlyUpgradeTutorial(float value);
  static int SpeedUpgradeTutorial();
  static void SetSpeedUpgradeTutorial(int value);
  static int MissionReached();
  static void SetMissionReached(int value);

  // The price setters store 50 instead of `cashNeeded` while the car has no price yet: the upgrade
  // screen seeds the starting price by writing back what it read.
  static void SetCarSpeed(const std::string& keyValue, float value);
  static float GetCarSpeed(const std::string& keyValue);
  static void SetCashForSpeed(const std::string& keyValue, float cashNeeded);
  static float GetCashForSpeed(const std::string& keyValue);
  static void SetCountForSpeed(const std::string& keyValue, int count);
  static int GetCountForSpeed(const std::string& keyValue);
  static void SetCarHandling(const std::string& keyValue, float value);
  static float GetCarHandling(const std::string& keyValue);
  static void SetCashForHandling(const std::string& keyValue, float cashNeeded);
  static float GetCashForHandling(const std::string& keyValue);
  static void SetCountForHandling(const std::string& keyValue, int count);
  static int GetCountForHandling(const std::string& keyValue);
  static void SetCarFlyTimer(const std::string& keyValue, float value);
  static float GetCarFlyTimer(const std::string& keyValue);
  static void SetCountForFlyTimer(const std::string& keyValue, int count);
  static int GetCountForFlyTimer(const std::string& keyValue);
  static void SetCashForFlight(const std::string& keyValue, float cashNeeded);
  static float GetCashForFlight(const std::string& keyValue);

  // The key is `rAdneeded` itself.
  static void SetRAdNeededForNitro(const std::string& rAdneeded, int value);
  static int GetRAdNeededForNitro(const std::string& rAdneeded);

  // Boost-panel pacing counter of the HUD; lives for the process only.
  inline static int canShowBooster = 0;
};

}  // namespace game
