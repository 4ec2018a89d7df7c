/*
 * Plays the car's race, fly, land and off-path clips through one audio source, so each request
 * replaces the clip set before it.
 */
#include "game/ai/ai_car_sound.h"

#include "engine/audio/audio_source.h"

namespace game {

void AICarSound::Start() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void AICarSound::Play(const Clip& clip) {
  // Without a source the request is dropped.
  if (!audioSource) return;
  audioSource->SetClip(clip);
  audioSource->Play();
}

void AICarSound::PlayAICarRaceSound() { Play(carAiRace); }
void AICarSound::CarAIFlySound() { Play(carAiFly); }
void AICarSound::CarAILandSound() { Play(carAiLand); }
void AICarSound::CarAIOffPath() { Play(carAIOffPath); }

}  // namespace game
