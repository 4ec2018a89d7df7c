#pragma once
// A car's own sounds: the looping engine channel, the one-off event channel and the skid sound object.
// Every play is silent while the "Sound" setting is 0 or less.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class CarSounds final : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  engine::AudioSource* audioSource = nullptr;         // engine channel, looping
  engine::GameObject* skidMardAudioSource = nullptr;  // switched on and off by activating it
  engine::AudioSource* audioSourceEvent = nullptr;    // one-off events
  Clip carRace, carFly, carLand, carObstacleHit, Idlecar, carOffPath, carHit;

  void Start() override;

  void PlayCarRaceSound();
  void CarFlySound();
  void CarLandSound();
  void CarOffPathSound();
  void ObstacleHit();
  void CarHit();
  void IdleCar();

 private:
  static void Play(engine::AudioSource* channel, const Clip& clip);
};

}  // namespace game
