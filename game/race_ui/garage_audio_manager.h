#pragma once
// The garage screens' own small player of click and upgrade sounds; it lives with its scene.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace game {

class GarageAudioManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  engine::Ref<engine::AudioSource> garageAudioSource;
  Clip upgradeClip;
  Clip buttonClickCLip;
  // The most recently created one.
  inline static GarageAudioManager* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void PlayClip(const Clip& clip);
};

}  // namespace game
