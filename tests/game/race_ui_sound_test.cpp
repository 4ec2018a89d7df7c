/*
 * Checks how the game's sound players choose clips, volumes and channels, using an audio backend
 * that records sounds. The SoundTest fixture builds one SoundManager with separate main, secondary
 * and music sources, and tests read the recorded list to see what each call started. The sound and
 * music settings live in PlayerPrefs, which is static, so each test starts and ends by wiping it.
 * Other tests cover the garage player, the crash object's check and what happens when a second
 * manager appears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "game/race_ui/crash_sound_check.h"
#include "game/race_ui/garage_audio_manager.h"
#include "game/race_ui/sound_manager.h"
#include "game/save/player_pref.h"

namespace game {
namespace {

using Sound = SoundManager::Sound;

// Each clip carries the name of the field it is stored in, so a recorded name tells which field
// the manager picked.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
  return std::make_shared<const engine::AudioClip>(name, 0.5f);
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    engine::Scene& scene = engine.scenes().active();
    engine::GameObject& object = scene.CreateGameObject("SoundManager");
    // The build bracket lets the sources and clips be wired after AddComponent but before the
    // manager starts up; EndBuild comes last for that reason.
    scene.BeginBuild();
    sounds = &object.AddComponent<SoundManager>();
    main = &scene.CreateGameObject("Main", &object.transform()).AddComponent<engine::AudioSource>();
    second = &scene.CreateGameObject("Second", &object.transform()).AddComponent<engine::AudioSource>();
    music = &scene.CreateGameObject("Music", &object.transform()).AddComponent<engine::AudioSource>();
    // A starting volume different from 0.7 shows that the later 0.7 was written by the manager and
    // is not left over from here.
    main->SetVolume(0.1f);
    sounds->audioSource = main;
    sounds->secondaryAudioSource = second;
    sounds->BgAudioSource = music;
    sounds->buttonClickSound = Clip("buttonClickSound");
    sounds->carRace = Clip("carRace");
    sounds->carFly = Clip("carFly");
    sounds->hitGround = Clip("hitGround");
    sounds->Pool = Clip("Pool");
    sounds->hitObstacle = Clip("hitObstacle");
    sounds->nitro = Clip("nitro");
    sounds->cashDeduction = Clip("cashDeduction");
    sounds->victory = Clip("victory");
    sounds->upGrade = Clip("upGrade");
    sounds->reward = Clip("reward");
    sounds->propHit = Clip("propHit");
    scene.EndBuild();
  }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  // The unchecked cast holds as long as the engine runs on the null backend. The result refers to
  // the live list, so it grows with later calls.
  const std::vector<engine::PlayedSound>& played() {
    return static_cast<engine::NullAudioBackend&>(engine.audio().backend()).played();
  }

  engine::Engine engine;
  SoundManager* sounds = nullptr;
  engine::AudioSource* main = nullptr;
  engine::AudioSource* second = nullptr;
  engine::AudioSource* music = nullptr;
};

TEST_F(SoundTest, CreationMakesTheManagerLiveAndSetsTheEffectVolume) {
  EXPECT_EQ(SoundManager::instance, sounds);
  EXPECT_FLOAT_EQ(main->volume(), 0.7f);
}

TEST_F(SoundTest, EachEffectPlaysItsClipOnceAtItsVolume) {
  struct Case {
    Sound sound;
    const char* clip;
    float volume;
  };
  // The AI rows expect the same clips as the player's car. Upgrade comes right after Victory, so
  // its 0.7 also shows that Victory's 0.4 does not stick.
  const std::vector<Case> cases{
      {Sound::ButtonClick, "buttonClickSound", 0.7f},
      {Sound::CarSound, "carRace", 0.7f},
      {Sound::CarFlying, "carFly", 0.7f},
      {Sound::AICarSound, "carRace", 0.7f},
      {Sound::AICarFlying, "carFly", 0.7f},
      {Sound::HitGround, "hitGround", 0.7f},
      {Sound::Pool, "Pool", 0.7f},
      {Sound::HitObstacle, "hitObstacle", 0.7f},
      {Sound::Nitro, "nitro", 0.7f},
      {Sound::CashDeduction, "cashDeduction", 0.7f},
      {Sound::Victory, "victory", 0.4f},
      {Sound::Upgrade, "upGrade", 0.7f},
      {Sound::reward, "reward", 0.7f},
      {Sound::propHit, "propHit", 0.3f},
  };
  for (const Case& c : cases) {
    // Copied as a number because played() returns the growing list itself.
    const size_t before = played().size();
    sounds->PlayAudioClip(c.sound);
    ASSERT_EQ(played().size(), before + 1) << c.clip;
    EXPECT_EQ(played().back().clip, c.clip);
    EXPECT_FLOAT_EQ(played().back().volume, c.volume) << c.clip;
    EXPECT_FALSE(played().back().loop);
  }
}

TEST_F(SoundTest, VolumeReturnsToNormalAfterVictory) {
  sounds->PlayAudioClip(Sound::Victory);
  sounds->PlayAudioClip(Sound::ButtonClick);
  ASSERT_EQ(played().size(), 2u);
  // Still 0.4 after the second call went back to 0.7, so a record keeps the volume in force when
  // its sound began.
  EXPECT_FLOAT_EQ(played()[0].volume, 0.4f);
  EXPECT_EQ(played()[1].clip, "buttonClickSound");
  EXPECT_FLOAT_EQ(played()[1].volume, 0.7f);
}

TEST_F(SoundTest, ValueOutsideTheSetReplaysTheLastChoice) {
  sounds->PlayAudioClip(Sound::Nitro);
  // The unmatched value still makes a sound: the list grows to 2 and repeats the clip chosen by
  // the call before.
  sounds->PlayAudioClip(static_cast<Sound>(14));
  ASSERT_EQ(played().size(), 2u);
  EXPECT_EQ(played()[1].clip, "nitro");
}

TEST_F(SoundTest, SecondaryChannelPlaysCallersClipsWhenPresent) {
  sounds->PlayAudioSecondary(Clip("smallWin"));
  // A null clip is skipped without a record, which is why the count below stays at 1.
  sounds->PlayAudioSecondary(nullptr);
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].clip, "smallWin");
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FALSE(main->isPlaying());
}

TEST_F(SoundTest, SoundSettingOffSilencesEveryPlayer) {
  engine::GameObject& garage = engine.scenes().active().CreateGameObject("GarageAudio");
  auto& garageSource = garage.AddComponent<engine::AudioSource>();
  auto& garageAudio = garage.AddComponent<GarageAudioManager>();
  garageAudio.garageAudioSource = garageSource;
  // Changed after both managers exist, so a setting cached at their creation would fail here.
  PlayerPref::SetSound(0);
  sounds->PlayAudioClip(Sound::ButtonClick);
  sounds->PlayAudioClip(Sound::Victory);
  sounds->PlayAudioSecondary(Clip("smallWin"));
  garageAudio.PlayClip(Clip("upGrade"));
  EXPECT_TRUE(played().empty());
  // Turning the setting back on proves that the garage player was wired properly and that the
  // setting caused the silence.
  PlayerPref::SetSound(1);
  garageAudio.PlayClip(Clip("upGrade"));
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].clip, "upGrade");
}

TEST_F(SoundTest, CrashSoundCheckFollowsTheSettingEachTimeItIsShown) {
  engine::GameObject& crash = engine.scenes().active().CreateGameObject("Crash");
  // Kept inactive while components are added, so the first showing happens after the setting has
  // been stored.
  crash.SetActive(false);
  auto& source = crash.AddComponent<engine::AudioSource>();
  crash.AddComponent<CrashSoundCheck>();
  PlayerPref::SetSound(0);
  crash.SetActive(true);
  EXPECT_FALSE(source.enabled());
  // The object must be hidden and shown again, because the check acts on being shown.
  crash.SetActive(false);
  PlayerPref::SetSound(1);
  crash.SetActive(true);
  EXPECT_TRUE(source.enabled());
}

TEST_F(SoundTest, MusicSwitchAndStopTouchOnlyTheirChannels) {
  sounds->ToggleBgAudioSource(false);
  EXPECT_FALSE(music->enabled());
  sounds->ToggleBgAudioSource(true);
  EXPECT_TRUE(music->enabled());
  sounds->PlayAudioClip(Sound::Victory);
  sounds->PlayAudioSecondary(Clip("smallWin"));
  // Both channels are playing at this point; the stop reaches the main one and leaves the
  // secondary clip running.
  sounds->StopCLip();
  EXPECT_FALSE(main->isPlaying());
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(SoundTest, TheMusicFollowsTheStoredSettingFromTheFirstFrame) {
  music->SetClip(Clip("bgMusic"));
  music->SetLoop(true);
  PlayerPref::SetMusic(0);
  // The first frame applies the stored 0 and switches the source off before any music is heard.
  engine.Frame();
  EXPECT_FALSE(music->enabled());
  EXPECT_FALSE(music->isPlaying());
  // An explicit switch starts the looping clip although the stored music setting is still 0.
  sounds->ToggleBgAudioSource(true);
  ASSERT_FALSE(played().empty());
  EXPECT_EQ(played().back().clip, "bgMusic");
  EXPECT_TRUE(played().back().loop);
  EXPECT_TRUE(music->isPlaying());
  // The sound setting leaves the music alone.
  PlayerPref::SetSound(0);
  sounds->PlayAudioClip(Sound::ButtonClick);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundTest, LaterSoundManagerDestroysItself) {
  // A Ref is held because it turns false once its object is destroyed, where a plain reference
  // would dangle.
  engine::Ref<engine::GameObject> duplicate =
      engine.scenes().active().CreateGameObject("SoundManager (new scene)").AddComponent<SoundManager>().gameObject();
  engine.Frame();
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(SoundManager::instance, sounds);
}

// Opposite rule to SoundManager: here the latest component takes over the static pointer and the
// older one loses it.
TEST_F(SoundTest, NewestGarageAudioManagerIsTheInstance) {
  auto& older = engine.scenes().active().CreateGameObject("A").AddComponent<GarageAudioManager>();
  EXPECT_EQ(GarageAudioManager::Instance, &older);
  auto& newer = engine.scenes().active().CreateGameObject("B").AddComponent<GarageAudioManager>();
  EXPECT_EQ(GarageAudioManager::Instance, &newer);
}

}  // namespace
}  // namespace game
