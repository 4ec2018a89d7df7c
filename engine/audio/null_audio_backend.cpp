/*
 * Stands in for a device by keeping a log of started sounds, which is never trimmed, and a map of
 * voices until they are stopped.
 */
#include "engine/audio/null_audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {

void NullAudioBackend::Play(VoiceId voice, const AudioClip& clip, float volume, float, bool loop) {
  // The log keeps the starting volume even if SetVolume changes the voice later; pitch is not
  // recorded.
  played_.push_back({voice, clip.name(), volume, loop, Time::timeAsDouble()});
  voices_[voice] = {volume, false};
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

}  // namespace engine
