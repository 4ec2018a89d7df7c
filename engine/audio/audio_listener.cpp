/*
 * Forwards the static listener calls to the running engine's AudioSystem, which holds the volume
 * and the pause; with no engine, the setters do nothing and pause() is false.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace engine {

float AudioListener::volume() {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->volume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetVolume(volume);
}

bool AudioListener::pause() {
  AudioSystem* audio = AudioSystem::Current();
  return audio && audio->paused();
}

void AudioListener::SetPause(bool pause) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(pause);
}

}  // namespace engine
