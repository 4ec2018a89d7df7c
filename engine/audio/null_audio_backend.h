#pragma once
// A backend without a device: it keeps a record of what played, for headless runs and tests.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct PlayedSound {
  VoiceId voice = 0;
  std::string clip;
  float volume = 0.f;  // source volume times listener volume
  bool loop = false;
  double time = 0.0;  // game time it started
};

class NullAudioBackend : public AudioBackend {
 public:
  struct Voice {
    float volume = 0.f;
    bool paused = false;
  };

  void Play(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;

  const std::vector<PlayedSound>& played() const { return played_; }
  // Voices started and not yet stopped.
  const std::map<VoiceId, Voice>& voices() const { return voices_; }

 private:
  std::vector<PlayedSound> played_;
  std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
