#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"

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
