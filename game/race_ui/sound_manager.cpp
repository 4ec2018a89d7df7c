#include "game/race_ui/sound_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/save/player_pref.h"

namespace game {
namespace {

constexpr float kEffectVolume = 0.7f;
constexpr float kVictoryVolume = 0.4f;
constexpr float kPropHitVolume = 0.3f;

bool SoundOn() { return PlayerPref::Sound() > 0; }

}  // namespace

void SoundManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  if (audioSource) audioSource->SetVolume(kEffectVolume);
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlayAudioClip(Sound sound) {
  if (!SoundOn() || !audioSource) return;
  audioSource->SetVolume(kEffectVolume);
  switch (sound) {
    case Sound::ButtonClick: audioToPlay = buttonClickSound; break;
    case Sound::CarSound:
    case Sound::AICarSound: audioToPlay = carRace; break;
    case Sound::CarFlying:
    case Sound::AICarFlying: audioToPlay = carFly; break;
    case Sound::HitGround: audioToPlay = hitGround; break;
    case Sound::Pool: audioToPlay = Pool; break;
    case Sound::HitObstacle: audioToPlay = hitObstacle; break;
    case Sound::Nitro: audioToPlay = nitro; break;
    case Sound::CashDeduction: audioToPlay = cashDeduction; break;
    case Sound::Victory:
      audioToPlay = victory;
      audioSource->SetVolume(kVictoryVolume);
      break;
    case Sound::Upgrade: audioToPlay = upGrade; break;
    case Sound::reward: audioToPlay = reward; break;
    case Sound::propHit:
      audioToPlay = propHit;
      audioSource->SetVolume(kPropHitVolume);
      break;
    default: break;  // outside the set: replay the last choice
  }
  audioSource->SetLoop(false);
  if (audioToPlay) audioSource->PlayOneShot(audioToPlay);
}

void SoundManager::PlayAudioSecondary(const Clip& audioClip) {
  if (!SoundOn() || !secondaryAudioSource || !audioClip) return;
  secondaryAudioSource->PlayOneShot(audioClip);
}

void SoundManager::StopCLip() {
  if (audioSource) audioSource->Stop();
}

void SoundManager::ToggleBgAudioSource(bool value) {
  if (BgAudioSource) BgAudioSource->SetEnabled(value);
}

}  // namespace game
