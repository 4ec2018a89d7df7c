/*
 * Plays garage clips as one-shots, dropping them silently when sound is off or the source or clip
 * is missing.
 */
#include "game/race_ui/garage_audio_manager.h"

#include "game/save/player_pref.h"

namespace game {

void GarageAudioManager::Awake() { Instance = this; }

void GarageAudioManager::OnDestroy() {
  // A newer instance may already hold the pointer.
  if (Instance == this) Instance = nullptr;
}

void GarageAudioManager::PlayClip(const Clip& clip) {
  engine::AudioSource* source = garageAudioSource.get();
  if (!PlayerPref::SoundOn() || !source || !clip) return;
  source->PlayOneShot(clip);
}

}  // namespace game
