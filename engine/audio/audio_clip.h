#pragma once
// A sound asset: a name, a length and, when it can be heard, its samples.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Known only by its length: headless runs time it without hearing it.
  AudioClip(std::string name, float lengthSeconds);
  // 16-bit samples interleaved by channel; the length follows from them.
  AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels);
  // `sampleCount` samples that `makeSamples` makes the first time they are read: a clip whose length is
  // known up front costs nothing until a device plays it.
  AudioClip(std::string name, size_t sampleCount, int frequency, int channels,
            std::function<std::vector<int16_t>()> makeSamples);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::vector<int16_t>& samples() const;
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

 private:
  std::string name_;
  mutable std::vector<int16_t> samples_;
  std::function<std::vector<int16_t>()> makeSamples_;  // empty when the samples came with the clip
  mutable std::once_flag made_;
  int frequency_ = 44100;
  int channels_ = 1;
  float length_ = 0.f;
};

// The running engine's clips by name. Registering a name again replaces the clip.
class AudioClips {
 public:
  static std::shared_ptr<const AudioClip> Register(std::shared_ptr<const AudioClip> clip);
  static std::shared_ptr<const AudioClip> Find(std::string_view name);  // empty when unknown
};

}  // namespace engine
