#pragma once
// Sound on the audio device through SDL_mixer. Each voice gets a chunk converted from its clip's
// samples to the device's format and rate (the pitch folded into the rate) on a mixer channel of its
// own. Clips known only by their length play nothing. Everything the device is sent is measured: its
// peak and how many samples reached full scale.
//
// A device normally takes sound at its own pace. A headless game runs faster than real time, so it
// can ask the device to follow the game's clock instead: then the device mixes a buffer only once the
// game has gone past the buffer's end, and the game waits for the buffer before it goes further.
// The game's changes reach the mix in the buffer they belong to, and a device that takes sound as fast
// as it comes (SDL's disk driver with no delay) records the race as a person would have heard it.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

struct MixLevels {
  double seconds = 0.0;           // of sound sent to the device
  float peak = 0.f;               // largest sample, 1 is full scale
  uint64_t samples = 0;           // every channel's samples
  uint64_t fullScaleSamples = 0;  // samples at the largest value the format holds: clipped sound
  double fullScaleShare() const {
    return samples ? static_cast<double>(fullScaleSamples) / static_cast<double>(samples) : 0.0;
  }
  bool operator==(const MixLevels&) const = default;
};

class SdlMixerBackend : public AudioBackend {
 public:
  enum class Pace { Device, GameClock };

  // Null, with the reason in `error`, when no device opens (headless machines need
  // SDL_AUDIODRIVER=dummy or disk).
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error, Pace pace = Pace::Device);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  void Play(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;

  // With the game-clock pace: the game's clock has reached `seconds` (its first call sets the start).
  // Returns once the device has mixed everything up to a buffer before it.
  void FollowClock(double seconds);

  // Voices whose sound is still on a channel (a one-shot drops out once it has been heard). With the
  // game-clock pace, as of the last buffer mixed.
  int soundingVoices() const;
  MixLevels levels() const;
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

 private:
  struct Voice {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };
  // What the game asks of the device while the device follows the game's clock; it is carried out on
  // the device's own thread before the next buffer is mixed, so the game never waits on the device.
  struct Command {
    enum class Kind { Play, Stop, Volume, Pause } kind;
    VoiceId voice;
    Mix_Chunk* chunk = nullptr;
    int loops = 0;
    float value = 0.f;
  };

  SdlMixerBackend(int frequency, uint16_t format, int channels, Pace pace);
  Mix_Chunk* MakeChunk(const AudioClip& clip, float volume, float pitch) const;
  void Apply(const Command& command);
  bool Sounding(const Voice& voice) const;
  void Release(const Voice& voice);
  void ReleaseFinished();
  int FindChannel(Mix_Chunk* chunk, int loops);
  void Send(Command command);

  // Device thread.
  static void MixStarts(void* self, uint8_t* stream, int bytes);
  static void MixEnded(void* self, uint8_t* stream, int bytes);
  void Measure(const uint8_t* stream, int bytes);

  int frequency_;
  uint16_t format_;
  int channels_;
  int mixerChannels_;
  const Pace pace_;
  std::map<VoiceId, Voice> voices_;  // with the game-clock pace, only the device thread touches it

  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  std::vector<Command> commands_;
  bool clockStarted_ = false;
  double clockOrigin_ = 0.0;
  double clock_ = 0.0;  // game seconds since the start
  bool closing_ = false;
  int sounding_ = 0;
  MixLevels levels_;
};

}  // namespace engine
