/*
 * Plays clips on two channels: race, flight and idle sounds replace one another on the engine
 * channel, while landings and hits share the event channel and leave the engine's clip alone.
 */
#include "game/vehicle/car_sounds.h"

#include "game/save/player_pref.h"

namespace game {

void CarSounds::Start() {
  if (!PlayerPref::SoundOn() && audioSource) audioSource->SetEnabled(false);
}

void CarSounds::Play(engine::AudioSource* channel, const Clip& clip) {
  // The setting is read at every play, so a change applies from the next sound.
  if (!PlayerPref::SoundOn() || !channel) return;
  channel->SetClip(clip);
  channel->Play();
}

void CarSounds::PlayCarRaceSound() { Play(audioSource, carRace); }
void CarSounds::CarFlySound() { Play(audioSource, carFly); }
void CarSounds::CarLandSound() { Play(audioSourceEvent, carLand); }
void CarSounds::CarOffPathSound() { Play(audioSourceEvent, carOffPath); }
void CarSounds::ObstacleHit() { Play(audioSourceEvent, carObstacleHit); }
void CarSounds::CarHit() { Play(audioSourceEvent, carHit); }
void CarSounds::IdleCar() { Play(audioSource, Idlecar); }

}  // namespace game
