#pragma once
// The upgrade tutorials' checks, run when the garage's menu layer and the race controller start: point
// at the speed upgrade from the fourth level on, and at the flight upgrade once a failed race armed it,
// topping the wallet up so the pointed-at upgrade is affordable. Skipped without a HUD or upgrade screen.
namespace game::upgrade_tutorials {

void CheckSpeedTutorial(int levelIndex);
void CheckFlightTutorial();

}  // namespace game::upgrade_tutorials
