#pragma once
// Where sound goes: a device (SDL_mixer) or nowhere. The audio system tells the backend about voices,
// each one clip playing once or looping; volumes arrive with the listener's volume already applied.
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;  // 0 is never handed out

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
};

}  // namespace engine
