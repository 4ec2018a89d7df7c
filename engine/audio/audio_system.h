#pragma once
// The engine's audio: the backend, the listener's volume and pause, the clips by name, and the voices
// that sources start. A voice's playing position runs on game time, so a clip that is not looping ends
// once its length (over its pitch) has passed, whether or not a device is listening.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioClip;

class AudioSystem {
 public:
  AudioSystem();  // null backend
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running engine's audio; null when no engine runs.
  static AudioSystem* Current();

  // Stops what is playing; an empty backend means the null backend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  void RegisterClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;

  // Source side. `volume` is the source's share, before the listener's volume.
  VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
  void StopVoice(VoiceId voice);
  void SetVoiceVolume(VoiceId voice, float volume);
  void SetVoicePaused(VoiceId voice, bool paused);
  bool IsVoiceAlive(VoiceId voice) const;    // started, not stopped and not run out
  bool IsVoicePlaying(VoiceId voice) const;  // alive and not paused by its source
  float VoicePosition(VoiceId voice) const;  // seconds into the clip

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    float volume;
    float pitch;
    bool loop;
    bool paused = false;
    double position = 0.0;  // clip seconds at `syncedAt`
    double syncedAt = 0.0;
  };

  Voice* FindVoice(VoiceId voice);
  const Voice* FindVoice(VoiceId voice) const;
  double PositionNow(const Voice& voice) const;
  bool RunOut(const Voice& voice) const;
  void Sync(Voice& voice);
  void DropRunOut();

  std::unique_ptr<AudioBackend> backend_;
  float volume_ = 1.f;
  bool paused_ = false;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::vector<Voice> voices_;
  VoiceId lastVoice_ = 0;
};

}  // namespace engine
