#pragma once
// A component that plays clips: one clip of its own through Play, and any number of overlapping
// one-shots. It sounds only while enabled on an active object; becoming inactive stops it.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1; applies to what is playing
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }  // from the next Play
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }  // from the next Play
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts `clip` from its beginning, replacing this source's own clip if it was playing.
  void Play();
  // Stops everything this source plays, one-shots included.
  void Stop();
  void Pause();
  void UnPause();
  // Plays once over whatever is playing; the source's clip is left as it is.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
  // Something of this source is sounding: not paused and, unless looping, its length not yet over.
  bool isPlaying() const;
  // Seconds into the source's own clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    VoiceId id;
    float scale;
  };
  float VoiceVolume(const Voice& voice) const;
  VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float scale, bool loop);
  void RefreshVolumes();

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.f;
  float pitch_ = 1.f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  VoiceId own_ = 0;
  std::vector<Voice> voices_;  // own voice and one-shots
};

}  // namespace engine
