/*
 * Starts voices in the running engine's AudioSystem and keeps their ids, so that later volume,
 * pause and stop calls reach them. Play and PlayOneShot both go through StartVoice, and Play also
 * keeps its id in own_ to replace or time that voice. Without an engine no voice starts, but
 * volume and mute are still stored.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  RefreshVolumes();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  RefreshVolumes();
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || !clip_ || !isActiveAndEnabled()) return;
  if (own_) {
    audio->StopVoice(own_);
    std::erase_if(voices_, [this](const Voice& v) { return v.id == own_; });
  }
  own_ = StartVoice(clip_, 1.f, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  StartVoice(std::move(clip), std::max(volumeScale, 0.f), false);
}

VoiceId AudioSource::StartVoice(std::shared_ptr<const AudioClip> clip, float scale, bool loop) {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return 0;
  // Voices that ended by themselves leave the list here, not at the moment they end, so other
  // methods may pass stale ids, which the AudioSystem ignores.
  std::erase_if(voices_, [audio](const Voice& v) { return !audio->IsVoiceAlive(v.id); });
  Voice voice{0, scale};
  voice.id = audio->StartVoice(std::move(clip), VoiceVolume(voice), pitch_, loop);
  if (voice.id) voices_.push_back(voice);
  return voice.id;
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Current()) {
    for (const Voice& v : voices_) audio->StopVoice(v.id);
  }
  voices_.clear();
  own_ = 0;
}

void AudioSource::Pause() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  for (const Voice& v : voices_) audio->SetVoicePaused(v.id, true);
}

void AudioSource::UnPause() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || !isActiveAndEnabled()) return;
  for (const Voice& v : voices_) audio->SetVoicePaused(v.id, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Current();
  return audio &&
         std::any_of(voices_.begin(), voices_.end(), [audio](const Voice& v) { return audio->IsVoicePlaying(v.id); });
}

float AudioSource::time() const {
  AudioSystem* audio = AudioSystem::Current();
  return audio && own_ ? audio->VoicePosition(own_) : 0.f;
}

void AudioSource::OnEnable() {
  // Play starts the clip from the beginning, so a source that is enabled again restarts its clip
  // rather than resuming it.
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// With volume 0.5 and scale 0.8 the voice gets 0.4; muting sends 0 but keeps both factors, so
// unmuting restores 0.4.
float AudioSource::VoiceVolume(const Voice& voice) const { return mute_ ? 0.f : volume_ * voice.scale; }

void AudioSource::RefreshVolumes() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  for (const Voice& v : voices_) audio->SetVoiceVolume(v.id, VoiceVolume(v));
}

}  // namespace engine
