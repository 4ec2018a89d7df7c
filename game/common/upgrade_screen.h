#pragma once
// What the race screens use of the garage's upgrade screen without depending on the garage: the upgrade
// tutorials' checks, the flight cap the flight tutorial stops at, and the wing fill after a win.
// UpgradeManager (game/garage) is the one upgrade screen.

namespace game {

class UpgradeScreen {
 public:
  // The upgrade screen of the scene; null when there is none.
  static UpgradeScreen* current();

  // The speed tutorial's check for the level, then the flight tutorial's.
  virtual void CheckUpgradeTutorials(int levelIndex) = 0;
  // Whether the selected car's flight upgrades reached the cap that ends the flight tutorial.
  virtual bool FlightUpgradesComplete() const = 0;
  // Starts the wing bar's fill.
  virtual void FillWings() = 0;

 protected:
  ~UpgradeScreen() = default;
};

}  // namespace game
