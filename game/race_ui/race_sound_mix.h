#pragma once
// The cars' sounds as one mix. Each car's engine, skid and event sounds are as loud as the car is near
// the camera, and every car that can be heard takes a share of one budget, so a field of cars at the
// start sounds no louder than one car alone and never drives the mix into clipping. The cars drop under
// a panel and go quiet once the player's race is over (a revive brings their engines back).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class CarSounds;

class RaceSoundMix : public engine::Component {
 public:
  float engineVolume = 0.4f;  // of the whole budget, shared by every car's engine
  float skidVolume = 0.25f;
  float eventVolume = 0.5f;
  float nearDistance = 6.f;   // full share within this distance of the camera (it sits 5 behind the car)
  float farDistance = 120.f;  // silent from here on
  float duckLevel = 0.3f;     // under a panel
  float duckSeconds = 0.25f;  // to go down or back up
  // Panels that, while shown, duck the cars: results, pause, nitro offer.
  std::vector<engine::Ref<engine::GameObject>> panels;

  void LateUpdate() override;

  // A car's claim on the budget at `distance` from the camera: 1 near it, falling off as 1 / distance,
  // 0 beyond `far`.
  static float Closeness(float distance, float near, float far);
  // Each claim's share of the budget: the claims as they are while they sum to 1 or less, else scaled
  // to sum to 1.
  static void ShareOut(std::vector<float>& claims);

 private:
  void FindCars();
  bool PanelShown() const;
  void SetLevel(CarSounds& car, float level) const;
  void StopCars();
  void RestartEngines();

  std::vector<engine::Ref<CarSounds>> cars_;
  std::vector<float> claims_;
  float sinceSearch_ = 0.f;
  float duck_ = 1.f;
  bool stopped_ = false;
};

}  // namespace game
