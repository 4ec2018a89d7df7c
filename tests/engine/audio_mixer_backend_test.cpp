#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "testkit/temp_dir.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds, int frequency = 22050) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * frequency));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  return std::make_shared<AudioClip>(name, std::move(samples), frequency, 1);
}

class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A device that plays into nothing, so the suite runs on machines without sound.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    backend = SdlMixerBackend::Open(error);
    if (!backend) GTEST_SKIP() << error;
  }
  std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerBackendTest, VoicesSoundUntilStoppedAndLengthOnlyClipsPlayNothing) {
  const auto engineLoop = Tone("carRace", 0.5f);
  backend->Play(1, *engineLoop, 0.7f, 1.f, true);
  backend->Play(2, *Tone("carLand", 0.5f, 44100), 1.f, 1.5f, false);
  backend->Play(3, AudioClip("timedOnly", 1.f), 1.f, 1.f, false);
  backend->Play(4, *engineLoop, 1.f, 0.f, true);  // no pitch, no sound
  EXPECT_EQ(backend->soundingVoices(), 2);
  backend->SetPaused(1, true);
  backend->SetVolume(1, 0.2f);
  EXPECT_EQ(backend->soundingVoices(), 2);
  backend->Stop(1);
  backend->Stop(1);
  backend->Stop(99);
  EXPECT_EQ(backend->soundingVoices(), 1);
  // Playing a voice again replaces what it played.
  backend->Play(2, *engineLoop, 1.f, 1.f, true);
  EXPECT_EQ(backend->soundingVoices(), 1);
}

TEST_F(SdlMixerBackendTest, MoreVoicesThanChannelsAllSound) {
  const auto loop = Tone("carSkid", 0.2f);
  for (VoiceId v = 1; v <= 70; ++v) backend->Play(v, *loop, 0.1f, 1.f, true);
  EXPECT_EQ(backend->soundingVoices(), 70);
}

TEST_F(SdlMixerBackendTest, AOneShotDropsOutOnceHeard) {
  backend->Play(1, *Tone("buttonClickSound", 0.03f), 1.f, 1.f, false);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (backend->soundingVoices() > 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(backend->soundingVoices(), 0);
}

TEST_F(SdlMixerBackendTest, SourcesPlayThroughItOnTheEngine) {
  Engine engine;
  auto* device = backend.get();
  engine.audio().SetBackend(std::move(backend));
  auto& source = engine.scenes().active().CreateGameObject("car").AddComponent<AudioSource>();
  source.SetClip(Tone("carRace", 0.5f));
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(Tone("nitro", 0.4f));
  EXPECT_EQ(device->soundingVoices(), 2);
  source.Stop();
  EXPECT_EQ(device->soundingVoices(), 0);
}

}  // namespace

namespace {

// A steady square wave at `level` of full scale, so the mix's peak is known.
std::shared_ptr<const AudioClip> Square(float level, float seconds = 0.5f) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>((i / 50) % 2 ? level * 32767 : -level * 32767);
  }
  return std::make_shared<AudioClip>("square", std::move(samples), 44100, 1);
}

// The disk driver writes what the device is sent into a file, as fast as it is given sound.
class DiskMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    file_ = (dir_.path() / "mix.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::string error;
    backend = SdlMixerBackend::Open(error, SdlMixerBackend::Pace::GameClock);
    if (!backend) GTEST_SKIP() << error;
    frequency_ = backend->frequency();
  }
  void TearDown() override {
    backend.reset();
    for (const auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  // Game frames of 20 ms from `from` to `to` seconds.
  void RunClock(double from, double to) {
    for (double t = from; t <= to + 1e-9; t += 0.02) backend->FollowClock(t);
  }
  // The recorded samples, every channel.
  std::vector<int16_t> Recorded() {
    backend.reset();
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
  }

  test_support::TempDir dir_;
  std::string file_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  std::unique_ptr<SdlMixerBackend> backend;
  int frequency_ = 44100;
};

TEST_F(DiskMixTest, TheDeviceMixesAsFarAsTheGameClockAndMeasuresWhatItSends) {
  backend->FollowClock(0.0);
  backend->Play(1, *Square(0.5f), 1.f, 1.f, true);
  RunClock(0.02, 1.0);
  MixLevels levels = backend->levels();
  // Mixed up to the clock, less than one buffer behind it, and not beyond it.
  const double buffer = 1024.0 / backend->frequency();
  EXPECT_GT(levels.seconds, 1.0 - 2 * buffer);
  EXPECT_LE(levels.seconds, 1.0);
  EXPECT_NEAR(levels.peak, 0.5f, 0.02f);
  EXPECT_EQ(levels.fullScaleSamples, 0u);
  EXPECT_EQ(backend->soundingVoices(), 1);

  // Three at half scale add up past what the format holds wherever their phases meet.
  backend->Play(2, *Square(0.5f), 1.f, 1.f, true);
  backend->Play(3, *Square(0.5f), 1.f, 1.f, true);
  RunClock(1.02, 1.5);
  levels = backend->levels();
  EXPECT_EQ(levels.peak, 1.f);
  EXPECT_GT(levels.fullScaleSamples, 0u);
}

TEST_F(DiskMixTest, ASoundIsRecordedForTheGameTimeItPlayedWhateverTheDeviceSpeed) {
  backend->FollowClock(0.0);
  RunClock(0.02, 0.5);
  backend->Play(1, *Square(0.25f, 2.f), 1.f, 1.f, false);
  RunClock(0.52, 1.0);
  backend->Stop(1);
  RunClock(1.02, 1.5);
  const std::vector<int16_t> samples = Recorded();
  ASSERT_FALSE(samples.empty());
  size_t first = samples.size(), last = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0) first = std::min(first, i), last = i;
  }
  ASSERT_LT(first, last);
  // Half a second of sound, give or take a buffer at each end (two channels a frame).
  const double heard = static_cast<double>(last - first) / (2.0 * frequency_);
  EXPECT_NEAR(heard, 0.5, 2 * 1024.0 / frequency_);
}

}  // namespace
