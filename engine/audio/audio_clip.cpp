#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::max(lengthSeconds, 0.f)) {}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(std::max(channels, 1)) {
  length_ = static_cast<float>(static_cast<double>(samples_.size()) / channels_ / frequency_);
}

std::shared_ptr<const AudioClip> AudioClips::Register(std::shared_ptr<const AudioClip> clip) {
  if (AudioSystem* audio = AudioSystem::Current(); audio && clip) audio->RegisterClip(clip);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->FindClip(name) : nullptr;
}

}  // namespace engine
