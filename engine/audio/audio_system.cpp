/*
 * Keeps the voices and their positions on game time, and passes starts, stops, volumes and pauses
 * on to the backend, which never reports back. A position is stored with the time it was taken and
 * computed on demand, so nothing has to run per frame. Voices that run out stay listed until
 * DropRunOut, which runs when a voice starts or the listener's volume or pause is set.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine_services.h"
#include "engine/core/time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  for (const Voice& v : voices_) backend_->Stop(v.id);
}

AudioSystem* AudioSystem::Current() {
  EngineServices* engine = EngineServices::current();
  return engine ? &engine->audio() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  for (const Voice& v : voices_) backend_->Stop(v.id);
  voices_.clear();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  DropRunOut();
  for (const Voice& v : voices_) backend_->SetVolume(v.id, v.volume * volume_);
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  DropRunOut();
  // Positions are taken while paused_ still has its old value: pausing banks the time played so
  // far, and resuming moves syncedAt to now so that the pause itself is not counted.
  for (Voice& v : voices_) Sync(v);
  paused_ = paused;
  for (const Voice& v : voices_) {
    // A voice paused by its source is left alone, so lifting the listener's pause does not start
    // it.
    if (!v.paused) backend_->SetPaused(v.id, paused_);
  }
}

void AudioSystem::RegisterClip(std::shared_ptr<const AudioClip> clip) {
  if (clip) clips_[clip->name()] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() ? it->second : nullptr;
}

VoiceId AudioSystem::StartVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
  if (!clip) return 0;
  DropRunOut();
  Voice v{++lastVoice_, std::move(clip), std::clamp(volume, 0.f, 1.f), std::clamp(pitch, -3.f, 3.f), loop};
  v.syncedAt = Time::timeAsDouble();
  backend_->Play(v.id, *v.clip, v.volume * volume_, v.pitch, v.loop);
  // Play has no paused argument, so a voice started during the listener's pause is held right
  // after; its own flag stays false, which lets SetPaused(false) release it.
  if (paused_) backend_->SetPaused(v.id, true);
  voices_.push_back(std::move(v));
  return lastVoice_;
}

void AudioSystem::StopVoice(VoiceId voice) {
  if (std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; }) > 0) backend_->Stop(voice);
}

void AudioSystem::SetVoiceVolume(VoiceId voice, float volume) {
  if (Voice* v = FindVoice(voice); v && !RunOut(*v)) {
    v->volume = std::clamp(volume, 0.f, 1.f);
    backend_->SetVolume(voice, v->volume * volume_);
  }
}

void AudioSystem::SetVoicePaused(VoiceId voice, bool paused) {
  Voice* v = FindVoice(voice);
  if (!v || v->paused == paused || RunOut(*v)) return;
  Sync(*v);
  v->paused = paused;
  // During the listener's pause the backend already holds the voice; the flag alone decides
  // whether it resumes later.
  if (!paused_) backend_->SetPaused(voice, paused);
}

bool AudioSystem::IsVoiceAlive(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v && !RunOut(*v);
}

bool AudioSystem::IsVoicePlaying(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v && !v->paused && !RunOut(*v);
}

float AudioSystem::VoicePosition(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  if (!v || RunOut(*v)) return 0.f;
  double position = PositionNow(*v);
  double length = v->clip->length();
  // A looping position grows past the length: 7.5 seconds into a 2 second clip reads as 1.5.
  if (v->loop && length > 0.0) position = std::fmod(position, length);
  return static_cast<float>(position);
}

const AudioSystem::Voice* AudioSystem::FindVoice(VoiceId voice) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it != voices_.end() ? &*it : nullptr;
}

AudioSystem::Voice* AudioSystem::FindVoice(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).FindVoice(voice));
}

double AudioSystem::PositionNow(const Voice& voice) const {
  if (voice.paused || paused_) return voice.position;
  // At pitch 2, position 1.0 taken at time 10 reads 2.0 at time 10.5; a negative pitch also counts
  // forward.
  return voice.position + (Time::timeAsDouble() - voice.syncedAt) * std::abs(voice.pitch);
}

// At pitch 0 the position stands still, so a voice whose clip is longer than 0 never runs out and
// must be stopped.
bool AudioSystem::RunOut(const Voice& voice) const { return !voice.loop && PositionNow(voice) >= voice.clip->length(); }

void AudioSystem::Sync(Voice& voice) {
  voice.position = PositionNow(voice);
  voice.syncedAt = Time::timeAsDouble();
}

void AudioSystem::DropRunOut() {
  std::erase_if(voices_, [this](const Voice& v) {
    if (!RunOut(v)) return false;
    backend_->Stop(v.id);
    return true;
  });
}

}  // namespace engine
