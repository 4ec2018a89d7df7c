/*
 * Plays the game's voices through SDL_mixer and measures each buffer sent to the device. Play
 * converts a clip to a chunk on the caller's thread; changes then pass through Send to Apply,
 * which keeps voices_ in step with the mixer's channels. At the device's pace Apply runs at once;
 * with the game clock, commands queue up until MixStarts applies them just before a mix. There the
 * two threads take turns through mutex_ and changed_: FollowClock moves clock_ on, MixEnded moves
 * levels_.seconds on, and each side waits for the other.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

constexpr int kStartChannels = 32;
// FindChannel doubles the channels from 32 up to this; beyond it a new sound is dropped.
constexpr int kMaxChannels = 256;
constexpr int kBufferFrames = 1024;

// Volumes outside 0..1 are clamped first; 0.5 becomes 64 of SDL_mixer's 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error, Pace pace) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
  // Conversions and timing use what the mixer reports here, since the device may run at another
  // rate or channel count than was asked for.
  Mix_QuerySpec(&frequency, &format, &channels);
  auto backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels, pace));
  Mix_HookMusic(&SdlMixerBackend::MixStarts, backend.get());
  Mix_SetPostMix(&SdlMixerBackend::MixEnded, backend.get());
  return backend;
}

SdlMixerBackend::SdlMixerBackend(int frequency, uint16_t format, int channels, Pace pace)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      mixerChannels_(Mix_AllocateChannels(kStartChannels)),
      pace_(pace) {}

SdlMixerBackend::~SdlMixerBackend() {
  {
    // closing_ must be set and announced before the hooks come off: MixStarts may be waiting for
    // the game's clock with the mixer locked, and Mix_HookMusic would then never return.
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  // Both wait for a mix in progress to end.
  Mix_HookMusic(nullptr, nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, voice] : voices_) Mix_FreeChunk(voice.chunk);
  // A Play still in the queue owns a chunk that never reached voices_.
  for (const Command& command : commands_) {
    if (command.chunk) Mix_FreeChunk(command.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::MakeChunk(const AudioClip& clip, float volume, float pitch) const {
  const float rate = std::abs(pitch);
  if (clip.samples().empty() || rate < 0.01f) return nullptr;

  // Playing at `rate` times the speed is the clip recorded at `rate` times its frequency.
  const int source = std::max(1, static_cast<int>(std::lround(clip.frequency() * rate)));
  // A 22050 Hz clip at pitch 2 is declared as 44100 Hz, so a 44100 Hz device needs no resampling
  // and plays it in half the time.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), source, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    return nullptr;
  }
  const size_t bytes = clip.samples().size() * sizeof(int16_t);
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place, so the buffer needs room for len * len_mult bytes. It comes from
  // SDL_malloc because Mix_FreeChunk releases it with SDL_free.
  auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1))));
  if (!buffer) return nullptr;
  std::memcpy(buffer, clip.samples().data(), bytes);
  cvt.buf = buffer;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    SDL_free(buffer);
    return nullptr;
  }
  // The chunk owns the buffer and frees it with itself.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
  if (!chunk) {
    SDL_free(buffer);
    return nullptr;
  }
  chunk->allocated = 1;
  // Every voice has a chunk of its own, so the chunk's volume is the voice's.
  Mix_VolumeChunk(chunk, MixerVolume(volume));
  return chunk;
}

void SdlMixerBackend::Play(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) {
  // Stop goes first, even if no chunk can be made, so a reused voice id gives up its old chunk
  // before voices_ takes a new entry. Loops of -1 repeat until stopped; 0 plays once.
  Send({Command::Kind::Stop, voice});
  if (Mix_Chunk* chunk = MakeChunk(clip, volume, pitch)) Send({Command::Kind::Play, voice, chunk, loop ? -1 : 0});
}

void SdlMixerBackend::Stop(VoiceId voice) { Send({Command::Kind::Stop, voice}); }

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  Send({Command::Kind::Volume, voice, nullptr, 0, volume});
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
  Send({Command::Kind::Pause, voice, nullptr, 0, paused ? 1.f : 0.f});
}

void SdlMixerBackend::Send(Command command) {
  if (pace_ == Pace::GameClock) {
    std::lock_guard lock(mutex_);
    commands_.push_back(command);
    return;
  }
  Apply(command);
}

void SdlMixerBackend::Apply(const Command& command) {
  auto it = voices_.find(command.voice);
  switch (command.kind) {
    case Command::Kind::Play: {
      // At the device's pace this is the only sweep that frees ended one-shots. It may erase the
      // entry `it` points at, so this case must not use `it`.
      ReleaseFinished();
      const int channel = FindChannel(command.chunk, command.loops);
      if (channel < 0) {
        Mix_FreeChunk(command.chunk);
        return;
      }
      voices_[command.voice] = {channel, command.chunk};
      return;
    }
    case Command::Kind::Stop:
      if (it == voices_.end()) return;
      Release(it->second);
      voices_.erase(it);
      return;
    case Command::Kind::Volume:
      if (it != voices_.end()) Mix_VolumeChunk(it->second.chunk, MixerVolume(command.value));
      return;
    case Command::Kind::Pause:
      // A finished voice's channel may already carry another voice, which must not be paused in
      // its place.
      if (it == voices_.end() || !Sounding(it->second)) return;
      command.value > 0.f ? Mix_Pause(it->second.channel) : Mix_Resume(it->second.channel);
      return;
  }
}

int SdlMixerBackend::FindChannel(Mix_Chunk* chunk, int loops) {
  for (;;) {
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel >= 0 || mixerChannels_ >= kMaxChannels) return channel;
    mixerChannels_ = Mix_AllocateChannels(std::min(mixerChannels_ * 2, kMaxChannels));
  }
}

// SDL_mixer reuses channels, so the number alone proves nothing, and Mix_GetChunk still names the
// last chunk after it ends; hence both tests. A paused channel counts as playing, so paused voices
// are kept.
bool SdlMixerBackend::Sounding(const Voice& voice) const {
  return Mix_Playing(voice.channel) != 0 && Mix_GetChunk(voice.channel) == voice.chunk;
}

void SdlMixerBackend::Release(const Voice& voice) {
  if (Sounding(voice)) Mix_HaltChannel(voice.channel);
  Mix_FreeChunk(voice.chunk);
}

void SdlMixerBackend::ReleaseFinished() {
  std::erase_if(voices_, [this](const auto& entry) {
    if (Sounding(entry.second)) return false;
    Release(entry.second);
    return true;
  });
}

void SdlMixerBackend::FollowClock(double seconds) {
  if (pace_ != Pace::GameClock) return;
  std::unique_lock lock(mutex_);
  if (!clockStarted_) {
    clockStarted_ = true;
    clockOrigin_ = seconds;
  }
  // The clock never runs backwards. At 44100 Hz a buffer is 1024 / 44100, about 0.023 s: with
  // nothing mixed yet, a clock of 0.02 returns at once, while 0.03 waits until one buffer is
  // measured and the limit becomes 0.046.
  clock_ = std::max(clock_, seconds - clockOrigin_);
  changed_.notify_all();
  const double buffer = static_cast<double>(kBufferFrames) / frequency_;
  changed_.wait(lock, [this, buffer] { return closing_ || clock_ < levels_.seconds + buffer; });
}

// The first thing of every buffer the device asks for, on the device's thread with the mixer locked.
void SdlMixerBackend::MixStarts(void* self, uint8_t*, int bytes) {
  auto& backend = *static_cast<SdlMixerBackend*>(self);
  if (backend.pace_ != Pace::GameClock) return;
  std::vector<Command> commands;
  {
    const double buffer = static_cast<double>(bytes) / (backend.channels_ * sizeof(int16_t) * backend.frequency_);
    std::unique_lock lock(backend.mutex_);
    backend.changed_.wait(lock, [&] { return backend.closing_ || backend.clock_ >= backend.levels_.seconds + buffer; });
    if (backend.closing_) {
      // A device that takes sound as fast as it comes would otherwise hold the mixer's lock, which
      // closing needs, nearly all the time.
      lock.unlock();
      SDL_Delay(1);
      return;
    }
    // Taking the queue in one swap keeps the lock short, so Send is not held up while the commands
    // run.
    commands.swap(backend.commands_);
  }
  for (const Command& command : commands) backend.Apply(command);
  backend.ReleaseFinished();
  const int sounding =
      static_cast<int>(std::count_if(backend.voices_.begin(), backend.voices_.end(),
                                     [&backend](const auto& e) { return backend.Sounding(e.second); }));
  // soundingVoices reads this copy, because voices_ belongs to the device thread at this pace.
  std::lock_guard lock(backend.mutex_);
  backend.sounding_ = sounding;
}

// The buffer as the device gets it, every channel mixed in.
void SdlMixerBackend::MixEnded(void* self, uint8_t* stream, int bytes) {
  auto& backend = *static_cast<SdlMixerBackend*>(self);
  // Measure must come first: it advances the seconds that the woken FollowClock checks.
  backend.Measure(stream, bytes);
  backend.changed_.notify_all();
}

void SdlMixerBackend::Measure(const uint8_t* stream, int bytes) {
  const size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
  int peak = 0;
  uint64_t fullScale = 0;
  if (format_ == AUDIO_S16SYS) {
    for (size_t i = 0; i < count; ++i) {
      int16_t sample;
      std::memcpy(&sample, stream + i * sizeof(int16_t), sizeof sample);
      // -32768 counts as 32767, so the peak tops out at 1 and both extremes count as full scale.
      const int magnitude = sample == INT16_MIN ? INT16_MAX : std::abs(static_cast<int>(sample));
      peak = std::max(peak, magnitude);
      if (magnitude == INT16_MAX) ++fullScale;
    }
  }
  std::lock_guard lock(mutex_);
  levels_.seconds += static_cast<double>(count) / (channels_ * frequency_);
  levels_.samples += count;
  levels_.fullScaleSamples += fullScale;
  levels_.peak = std::max(levels_.peak, static_cast<float>(peak) / INT16_MAX);
}

int SdlMixerBackend::soundingVoices() const {
  if (pace_ == Pace::GameClock) {
    std::lock_guard lock(mutex_);
    return sounding_;
  }
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [this](const auto& e) { return Sounding(e.second); }));
}

MixLevels SdlMixerBackend::levels() const {
  std::lock_guard lock(mutex_);
  return levels_;
}

}  // namespace engine
