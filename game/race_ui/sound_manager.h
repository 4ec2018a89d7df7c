#pragma once
// The one persistent player of interface and event sounds: a named effect on the main channel, any clip
// on the second channel, and the background music, on while the "Music" setting is 1. Silent while the "Sound" setting is 0 or less.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace game {

class SoundManager : public engine::Component {
 public:
  enum class Sound {
    ButtonClick = 0,
    CarSound = 1,
    CarFlying = 2,
    AICarSound = 3,
    AICarFlying = 4,
    HitGround = 5,
    Pool = 6,
    HitObstacle = 7,
    Nitro = 8,
    CashDeduction = 9,
    Victory = 10,
    Upgrade = 11,
    reward = 12,
    propHit = 13,
  };
  using Clip = std::shared_ptr<const engine::AudioClip>;

  inline static SoundManager* instance = nullptr;

  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> secondaryAudioSource;
  engine::Ref<engine::AudioSource> skidAudioSource;
  Clip buttonClickSound, carRace, carFly, carLand, hitGround, Pool, hitObstacle, nitro, cashDeduction, victory, upGrade,
      reward, propHit, carSkid, carJump, smallWin;
  Clip audioToPlay;
  engine::Ref<engine::AudioSource> BgAudioSource;

  void Awake() override;
  // The music follows the stored "Music" setting from the first scene on.
  void Start() override;
  void OnDestroy() override;

  void PlayAudioClip(Sound sound);
  void PlayAudioSecondary(const Clip& audioClip);
  void StopCLip();
  void ToggleBgAudioSource(bool value);
};

}  // namespace game
