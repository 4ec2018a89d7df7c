#pragma once
// Sound on the audio device through SDL_mixer. Each voice gets a chunk converted from its clip's
// samples to the device's format and rate (the pitch folded into the rate) on a mixer channel of its
// own. Clips known only by their length play nothing.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  // Null, with the reason in `error`, when no device opens (headless machines need
  // SDL_AUDIODRIVER=dummy).
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  void Play(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;

  // Voices whose sound is still on a channel (a one-shot drops out once it has been heard).
  int soundingVoices() const;

 private:
  struct Voice {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };
  SdlMixerBackend(int frequency, uint16_t format, int channels);
  bool Sounding(const Voice& voice) const;
  void Release(const Voice& voice);
  void ReleaseFinished();
  int FindChannel(Mix_Chunk* chunk, int loops);

  int frequency_;
  uint16_t format_;
  int channels_;
  int mixerChannels_;
  std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
