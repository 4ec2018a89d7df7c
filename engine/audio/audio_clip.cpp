/*
 * Fixes a clip's length at construction and lets samples() make the samples later, while the
 * registry calls go to the running engine's AudioSystem and, with no engine, store nothing and
 * find nothing.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {
namespace {

// 88200 samples in 2 channels at 44100 Hz give 1 second; the constructors pass a positive rate and
// channel count, so nothing divides by zero.
float LengthOf(size_t sampleCount, int frequency, int channels) {
  return static_cast<float>(static_cast<double>(sampleCount) / channels / frequency);
}

}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::max(lengthSeconds, 0.f)) {}

// length_ reads samples_, frequency_ and channels_, so it must stay declared after them in the
// class.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(std::max(channels, 1)),
      length_(LengthOf(samples_.size(), frequency_, channels_)) {}

AudioClip::AudioClip(std::string name, size_t sampleCount, int frequency, int channels,
                     std::function<std::vector<int16_t>()> makeSamples)
    : name_(std::move(name)),
      makeSamples_(std::move(makeSamples)),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(std::max(channels, 1)),
      length_(LengthOf(sampleCount, frequency_, channels_)) {}

const std::vector<int16_t>& AudioClip::samples() const {
  // If makeSamples_ throws, the flag stays unset and the next call tries again; concurrent first
  // calls wait for a single run.
  if (makeSamples_) std::call_once(made_, [this] { samples_ = makeSamples_(); });
  return samples_;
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
