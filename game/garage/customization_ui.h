#pragma once
// The upgrade screen's preview: the selected car with its three stat bars, cash for an ad, and the tap
// that starts the race.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/garage/car_data.h"

namespace game {

class CustomizationUi : public engine::Component {
 public:
  std::vector<CarData> carData;
  StatBars bars;
  float startFillAmount = 0.1f;
  engine::Ref<engine::GameObject> carSpawnPoint, bg, tapToContinue;
  engine::Ref<engine::GameObject> car;  // the shown copy
  // The race scene the continue tap loads.
  std::string raceScene = "VelomarRacing_New";

  void OnEnable() override;
  void OnDisable() override;

  void AssignData();
  void WatchRadForCash();
  void TapToContinue(bool state);
};

// A stand-alone display of the selected car's three stat bars.
class BarsData : public engine::Component {
 public:
  StatBars bars;
  float startFillAmount = 0.1f;

  void Start() override;
  void AssignData(const std::string& keyValue);
};

}  // namespace game
