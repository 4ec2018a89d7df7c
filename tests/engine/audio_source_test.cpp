/*
 * Plays sounds through a backend that only records them, so the rules of a source can be checked
 * without a device. A source's calls reach the backend as plays, kept as a history, and as voices,
 * the sounds still in progress. Frames move game time forward, and that time alone decides when a
 * clip ends. Source volume, mute and the listener's global volume and pause meet in what the
 * backend is told. The last tests cover the clip registry and clips whose samples are made on
 * demand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"

using namespace engine;

namespace {

// Frames are 0.02 s of game time; the land clip lasts half a second.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The plain pointer is taken before ownership moves to the engine and stays valid while the
  // engine keeps this backend. The recorder is installed before the source exists, so no play can
  // miss it.
  AudioSourceTest() {
    auto recorder = std::make_unique<NullAudioBackend>();
    backend = recorder.get();
    engine.audio().SetBackend(std::move(recorder));
    object = &engine.scenes().active().CreateGameObject("car");
    source = &object->AddComponent<AudioSource>();
    // The clip is given after the component is added, and nothing has played by the time a test
    // starts; tests that count plays depend on that.
    source->SetClip(land);
  }

  // The newest play, whether or not it still sounds. At least one play must have been recorded, as
  // back() on an empty list is undefined.
  const PlayedSound& last() const { return backend->played().back(); }

  Engine engine;
  NullAudioBackend* backend = nullptr;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
  // Clips made from a length alone, without samples, are enough here because the null backend
  // needs only their timing.
  std::shared_ptr<const AudioClip> land = std::make_shared<AudioClip>("carLand", 0.5f);
  std::shared_ptr<const AudioClip> hit = std::make_shared<AudioClip>("carHit", 0.2f);
};

// The expected volume is source times listener, as in 0.7 x 0.5 = 0.35, with mute forcing 0. The
// last row, 1.5 and 2, must come out as 1, the upper limit.
TEST_F(AudioSourceTest, PlayRecordsClipLoopTimeAndSourceTimesListenerVolume) {
  struct Case {
    float sourceVolume, listenerVolume;
    bool mute, loop;
    float expected;
  };
  const std::vector<Case> cases = {
      {0.7f, 1.f, false, false, 0.7f}, {0.7f, 0.5f, false, true, 0.35f}, {1.f, 0.f, false, false, 0.f},
      {0.4f, 1.f, true, true, 0.f},    {1.5f, 2.f, false, false, 1.f},
  };
  for (const Case& c : cases) {
    source->SetVolume(c.sourceVolume);
    source->SetMute(c.mute);
    source->SetLoop(c.loop);
    AudioListener::SetVolume(c.listenerVolume);
    // Moves game time on before each play, so a stale time left from the previous case would fail
    // the check.
    engine.Frame();
    source->Play();
    EXPECT_EQ(last().clip, "carLand");
    EXPECT_FLOAT_EQ(last().volume, c.expected) << c.sourceVolume << " x " << c.listenerVolume;
    EXPECT_EQ(last().loop, c.loop);
    EXPECT_DOUBLE_EQ(last().time, Time::timeAsDouble());
  }
}

TEST_F(AudioSourceTest, VolumeChangesReachWhatIsAlreadyPlaying) {
  source->SetVolume(0.8f);
  source->Play();
  // Keeps the voice's id so that the changes below are checked on the sound already playing; at()
  // throws if that voice has gone.
  VoiceId voice = last().voice;

  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(backend->voices().at(voice).volume, 0.4f);
  source->SetVolume(0.2f);
  EXPECT_FLOAT_EQ(backend->voices().at(voice).volume, 0.1f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(backend->voices().at(voice).volume, 0.f);
}

// After 20 frames 0.4 s of the 0.5 s clip has played; after 30 frames 0.6 s has passed, so it is
// over and its position is back at 0.
TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLengthInGameTime) {
  source->Play();
  engine.RunFrames(20);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-4f);

  engine.RunFrames(10);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);
}

// At pitch 2 the 0.5 s clip lasts 0.25 s, which lies between the 0.2 s and 0.3 s checked here.
TEST_F(AudioSourceTest, HigherPitchEndsSooner) {
  source->SetPitch(2.f);
  source->Play();
  engine.RunFrames(10);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(5);
  EXPECT_FALSE(source->isPlaying());
}

// 110 frames are 2.2 s: four whole rounds of 0.5 s and 0.2 s into the fifth.
TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
  source->SetLoop(true);
  source->Play();
  engine.RunFrames(110);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
}

// A one-shot's own scale multiplies the source's volume, 0.6 x 0.5 = 0.3. It does not take over
// the source's loop setting and leaves the source's clip in place.
TEST_F(AudioSourceTest, OneShotsOverlapTheSourcesClipAndEachOther) {
  source->SetVolume(0.6f);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(hit, 0.5f);
  source->PlayOneShot(hit);
  ASSERT_EQ(backend->played().size(), 3u);
  EXPECT_EQ(backend->voices().size(), 3u);
  EXPECT_EQ(backend->played()[1].clip, "carHit");
  EXPECT_FLOAT_EQ(backend->played()[1].volume, 0.3f);
  EXPECT_FALSE(backend->played()[1].loop);
  EXPECT_EQ(source->clip(), land);

  engine.RunFrames(15);  // the one-shots are over, the loop is not
  EXPECT_TRUE(source->isPlaying());
  source->Play();  // restarts the source's own clip only
  EXPECT_EQ(backend->voices().size(), 1u);
  // The one voice left must be the newest play, which shows that the old loop was replaced and not
  // kept beside it.
  EXPECT_EQ(backend->voices().begin()->first, last().voice);
}

TEST_F(AudioSourceTest, StopEndsOneShotsToo) {
  source->Play();
  source->PlayOneShot(hit);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourceStaysSilent) {
  // Turned off first, because enabling the source or activating its object could otherwise start
  // the clip and spoil the empty history.
  source->SetPlayOnAwake(false);
  source->SetEnabled(false);
  source->Play();
  source->PlayOneShot(hit);
  source->SetEnabled(true);
  object->SetActive(false);
  source->Play();
  EXPECT_TRUE(backend->played().empty());
  EXPECT_FALSE(source->isPlaying());
}

// Deactivating empties the voices but not the history, so the play on reactivation is the second
// one recorded.
TEST_F(AudioSourceTest, DeactivatingStopsAndReactivatingPlaysOnAwake) {
  source->SetPlayOnAwake(false);
  source->SetLoop(true);
  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend->voices().empty());

  source->SetPlayOnAwake(true);
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(backend->played().size(), 2u);
}

// Each pause lasts 50 frames, or 1 s, twice the clip's length, so a position that kept running
// would end the clip. It stays at 0.2 s through both, and 16 more frames bring it to 0.52 s, past
// the end.
TEST_F(AudioSourceTest, PausesHoldThePlayingPosition) {
  source->Play();
  engine.RunFrames(10);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  engine.RunFrames(50);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);

  AudioListener::SetPause(true);
  // A listener pause keeps the voice in the backend and marks it paused instead of removing it.
  EXPECT_TRUE(backend->voices().at(last().voice).paused);
  engine.RunFrames(50);
  AudioListener::SetPause(false);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  engine.RunFrames(16);
  EXPECT_FALSE(source->isPlaying());
}

// 44100 samples over two channels are 22050 frames, which is 1 s at 22050 Hz. Registering the same
// name again replaces the clip, and a negative length becomes 0.
TEST(AudioClips, RegistryFindsByNameAndPcmClipsTakeTheirLengthFromSamples) {
  Engine engine;
  auto clip = AudioClips::Register(std::make_shared<AudioClip>("jingle", std::vector<int16_t>(44100, 0), 22050, 2));
  EXPECT_EQ(AudioClips::Find("jingle"), clip);
  EXPECT_FLOAT_EQ(clip->length(), 1.f);
  EXPECT_EQ(AudioClips::Find("missing"), nullptr);

  AudioClips::Register(std::make_shared<AudioClip>("jingle", -3.f));
  EXPECT_EQ(AudioClips::Find("jingle")->length(), 0.f);
}

// A headless race plays a made-on-demand clip through the null backend for its whole length without the
// samples ever being made; the first read makes them, once.
TEST_F(AudioSourceTest, MadeOnDemandClipTimesItsLengthUnmadeAndMakesItsSamplesOnceWhenRead) {
  int made = 0;
  // The length comes from the stated 11025 frames at 22050 Hz, 0.5 s, so it is known before the
  // function has run.
  auto tone = std::make_shared<const AudioClip>("tone", 11025, 22050, 1, [&made] {
    ++made;
    return std::vector<int16_t>(11025, 7);
  });
  EXPECT_FLOAT_EQ(tone->length(), 0.5f);
  source->SetClip(tone);
  source->Play();
  engine.RunFrames(10);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(16);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(last().clip, "tone");
  // By now 26 frames, 0.52 s, have passed and the clip has ended, still without its samples being
  // made.
  EXPECT_EQ(made, 0);

  EXPECT_EQ(tone->samples().size(), 11025u);
  EXPECT_EQ(tone->samples().front(), 7);
  // Two reads came before this, so a count of 1 shows that the samples are kept after the first.
  EXPECT_EQ(made, 1);
}

}  // namespace
