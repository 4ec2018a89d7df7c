/*
 * Keeps one sound player alive across scenes and plays clips through its sources. Awake must run
 * before others use the instance pointer; a later copy destroys itself, and the checks in Start
 * and OnDestroy keep that copy from touching the music or clearing the pointer. Effects read the
 * sound setting at each call, while the music setting is read once in Start and later changes come
 * through ToggleBgAudioSource.
 */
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

}  // namespace

void SoundManager::Awake() {
  if (instance && instance != this) {
    // The whole object goes, not just this component, so anything else on it is lost too.
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  if (engine::AudioSource* main = audioSource.get()) main->SetVolume(kEffectVolume);
}

void SoundManager::Start() {
  if (instance == this) ToggleBgAudioSource(PlayerPref::Music() == 1);
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlayAudioClip(Sound sound) {
  engine::AudioSource* main = audioSource.get();
  if (!PlayerPref::SoundOn() || !main) return;
  // Victory and propHit lower the volume of this shared source, so each call starts again from the
  // common level.
  main->SetVolume(kEffectVolume);
  switch (sound) {
    case Sound::ButtonClick: audioToPlay = buttonClickSound; break;
    case Sound::CarSound:
    // The player's and the AI cars' sounds share one clip.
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
      main->SetVolume(kVictoryVolume);
      break;
    case Sound::Upgrade: audioToPlay = upGrade; break;
    case Sound::reward: audioToPlay = reward; break;
    case Sound::propHit:
      audioToPlay = propHit;
      main->SetVolume(kPropHitVolume);
      break;
    default: break;  // outside the set: replay the last choice
  }
  main->SetLoop(false);
  // A named sound whose clip is not set plays nothing, since audioToPlay is then empty too.
  if (audioToPlay) main->PlayOneShot(audioToPlay);
}

// Uses the second source at whatever volume it already has, leaving the main channel and
// audioToPlay alone.
void SoundManager::PlayAudioSecondary(const Clip& audioClip) {
  engine::AudioSource* second = secondaryAudioSource.get();
  if (!PlayerPref::SoundOn() || !second || !audioClip) return;
  second->PlayOneShot(audioClip);
}

void SoundManager::StopCLip() {
  if (engine::AudioSource* main = audioSource.get()) main->Stop();
}

void SoundManager::ToggleBgAudioSource(bool value) {
  if (engine::AudioSource* music = BgAudioSource.get()) music->SetEnabled(value);
}

}  // namespace game
