#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  uint16_t format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), mixerChannels_(Mix_AllocateChannels(kStartChannels)) {}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [id, voice] : voices_) Mix_FreeChunk(voice.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Play(VoiceId voice, const AudioClip& clip, float volume, float pitch, bool loop) {
  ReleaseFinished();
  Stop(voice);
  const float rate = std::abs(pitch);
  if (clip.samples().empty() || rate < 0.01f) return;

  // Playing at `rate` times the speed is the clip recorded at `rate` times its frequency.
  const int source = std::max(1, static_cast<int>(std::lround(clip.frequency() * rate)));
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), source, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    return;
  }
  const size_t bytes = clip.samples().size() * sizeof(int16_t);
  cvt.len = static_cast<int>(bytes);
  auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1))));
  if (!buffer) return;
  std::memcpy(buffer, clip.samples().data(), bytes);
  cvt.buf = buffer;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    SDL_free(buffer);
    return;
  }
  // The chunk owns the buffer and frees it with itself.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
  if (!chunk) {
    SDL_free(buffer);
    return;
  }
  chunk->allocated = 1;
  // Every voice has a chunk of its own, so the chunk's volume is the voice's.
  Mix_VolumeChunk(chunk, MixerVolume(volume));
  const int channel = FindChannel(chunk, loop ? -1 : 0);
  if (channel < 0) {
    Mix_FreeChunk(chunk);
    return;
  }
  voices_[voice] = {channel, chunk};
}

int SdlMixerBackend::FindChannel(Mix_Chunk* chunk, int loops) {
  for (;;) {
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel >= 0 || mixerChannels_ >= kMaxChannels) return channel;
    mixerChannels_ = Mix_AllocateChannels(std::min(mixerChannels_ * 2, kMaxChannels));
  }
}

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

void SdlMixerBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Release(it->second);
  voices_.erase(it);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) Mix_VolumeChunk(it->second.chunk, MixerVolume(volume));
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Sounding(it->second)) return;
  paused ? Mix_Pause(it->second.channel) : Mix_Resume(it->second.channel);
}

int SdlMixerBackend::soundingVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [this](const auto& e) { return Sounding(e.second); }));
}

}  // namespace engine
