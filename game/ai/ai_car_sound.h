#pragma once
// The AI car's own sound clips, each played on the car's audio source.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class AICarSound : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  engine::AudioSource* audioSource = nullptr;
  Clip carAiRace, carAiFly, carAiLand, carAIOffPath;

  void Start() override;

  void PlayAICarRaceSound();
  void CarAIFlySound();
  void CarAILandSound();
  void CarAIOffPath();

 private:
  void Play(const Clip& clip);
};

}  // namespace game
