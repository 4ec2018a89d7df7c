/*
 * Runs the way from the splash scene through the garage into the race with the real menu scenes,
 * and measures it in frames. Scenes are registered by name on the engine, a load is requested, and
 * the tests step frames until the active scene changes. They check how long the splash fill lasts,
 * that the managers created there survive later scene changes as the same objects, and that a
 * loader placed in another scene skips the fill.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/find_object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/cash_text.h"
#include "game/race_ui/scene_loader.h"
#include "game/race_ui/sound_manager.h"
#include "game/save/constant.h"
#include "scenes/menu_scenes.h"
#include "sdk/analytics/analytics_service.h"
#include "support/device_state.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

using engine::GameObject;

// Converts seconds to frames for calls to Frame() without a length: two seconds are 100 frames.
constexpr int kFramesPerSecond = 50;

class SceneFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    // The splash scene starts the analytics wrapper; its events stay out of the user's data folder.
    sdk::AnalyticsService::Shared().Configure({.dataDir = eventDir.path()});
    scenes::RegisterMenuScenes(engine.scenes(), nullptr, nullptr);
    // The race itself is not under test here: a marker scene stands in for it.
    engine.scenes().Register("VelomarRacing_New", [](engine::Scene& scene) { scene.CreateGameObject("Race"); });
    // A scene other than the splash with a loader aimed at the garage. The builder runs when the
    // scene is loaded, and only then does `otherLoader` point to something.
    engine.scenes().Register("Other", [this](engine::Scene& scene) {
      auto& loader = scene.CreateGameObject("Loader").AddComponent<SceneLoader>();
      loader.sceneName = SceneName::Garage;
      loader.progressText = scene.CreateGameObject("Progress").AddComponent<engine::Text>();
      loader.loadingBar = scene.CreateGameObject("Bar").AddComponent<engine::Image>();
      otherLoader = loader;
    });
  }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  std::string Active() { return engine.scenes().active().name(); }
  // Frames until the active scene is `name`; -1 when it never comes.
  int FramesUntil(const std::string& name, int limit) {
    // The name is checked before each frame, so a scene that is already active gives 0 and one
    // that appears exactly at the limit still counts.
    for (int frame = 0; frame <= limit; ++frame) {
      if (Active() == name) return frame;
      engine.Frame();
    }
    return -1;
  }
  template <class T>
  static T* Find() {
    return engine::FindObjectOfType<T>();
  }

  test_support::TempDir eventDir;
  // The splash scene's device managers decide for this machine; their decisions end with the test.
  test_support::DeviceState device;
  engine::Engine engine;
  // Filled in by the builder of the "Other" scene, so it is empty in tests that never load that
  // scene.
  engine::Ref<SceneLoader> otherLoader;
};

TEST_F(SceneFlowTest, SplashFillsForTwoSecondsThenTheGarageTapStartsTheRace) {
  // Registered before the splash scene loads, so the clip can be found by name when the scene is
  // built.
  engine::AudioClips::Register(std::make_shared<const engine::AudioClip>("buttonClickSound", 0.1f));
  engine.scenes().LoadScene("Splash");
  engine.Frame();
  ASSERT_EQ(Active(), "Splash");
  // These addresses are kept for comparison: after each scene change the managers must still be
  // the same objects and not new ones.
  SoundManager* sounds = SoundManager::instance;
  CashManager* wallet = CashManager::instance;
  Analytics* analytics = Analytics::Instance();
  ASSERT_NE(sounds, nullptr);
  ASSERT_NE(wallet, nullptr);
  ASSERT_NE(analytics, nullptr);
  EXPECT_TRUE(Constant::isComingFromSplash);

  const int frames = FramesUntil("Garage", 5 * kFramesPerSecond);
  // Two seconds are 100 frames. One less is allowed because a frame has already run since the load
  // was requested, and up to eight more for the scene load after the fill, so 99 to 108 frames
  // pass.
  EXPECT_GE(frames, 2 * kFramesPerSecond - 1);
  EXPECT_LE(frames, 2 * kFramesPerSecond + 8);
  EXPECT_EQ(SoundManager::instance, sounds);
  EXPECT_EQ(CashManager::instance, wallet);

  CashText* walletLabel = Find<CashText>();
  ASSERT_NE(walletLabel, nullptr);
  // The preferences were wiped in SetUp, so this is the balance of a new player.
  EXPECT_EQ(walletLabel->cashText.get()->text, "100");

  GameObject* tap = GameObject::Find("tapToContinue");
  ASSERT_NE(tap, nullptr);
  tap->GetComponent<engine::Button>()->onClick.Invoke();
  engine.Frame();
  EXPECT_EQ(Active(), "VelomarRacing_New");
  EXPECT_NE(GameObject::Find("Race"), nullptr);
  const auto& played = static_cast<engine::NullAudioBackend&>(engine.audio().backend()).played();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().clip, "buttonClickSound");

  // Loading the splash scene again builds its managers a second time. The first ones have to win,
  // and the duplicate Analytics must be gone after one frame.
  engine.scenes().LoadScene("Splash");
  engine.Frame();
  EXPECT_EQ(SoundManager::instance, sounds);
  EXPECT_EQ(CashManager::instance, wallet);
  EXPECT_EQ(Analytics::Instance(), analytics);
  EXPECT_EQ(engine::FindObjectsOfType<Analytics>().size(), 1u);
}

// The fill rises by 0.8 in two seconds, which is 0.4 per second. After 50 frames the bar stands
// near 0.4 and the label near 40%.
TEST_F(SceneFlowTest, SplashFakeFillClimbsLinearlyTowardsEighty) {
  engine.scenes().LoadScene("Splash");
  engine.Frame();
  auto* loader = Find<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  const engine::Text& label = *loader->progressText.get();
  const engine::Image& bar = *loader->loadingBar.get();
  EXPECT_EQ(label.text, "0%");
  EXPECT_FALSE(loader->IsSceneLoading());

  engine.RunFrames(kFramesPerSecond);
  EXPECT_NEAR(bar.fillAmount(), 0.4f, 0.01f);
  const int shown = std::stoi(label.text);
  EXPECT_NEAR(shown, 40, 1);
  EXPECT_EQ(label.text, std::to_string(shown) + "%");

  float last = bar.fillAmount();
  // The bar belongs to the splash scene, so it is read only while that scene is active, and its
  // last value is kept in a copy for the check after the loop. The limit of 500 frames ends the
  // loop if the scene never changes.
  while (Active() == "Splash" && engine::Time::frameCount() < 10u * kFramesPerSecond) {
    ASSERT_GE(bar.fillAmount(), last);
    ASSERT_LE(bar.fillAmount(), 0.8f);
    last = bar.fillAmount();
    engine.Frame();
  }
  EXPECT_NEAR(last, 0.8f, 0.01f);
}

// The target name is set during the first frame and loading has begun after the next one. The
// garage then has to appear within 8 frames, where the splash takes about 100, and the label stays
// empty because nothing is filled.
TEST_F(SceneFlowTest, FromAnyOtherSceneTheLoadStartsAtOnceWithoutFill) {
  engine.scenes().LoadScene("Other");
  engine.Frame();
  ASSERT_EQ(Active(), "Other");
  SceneLoader* loader = otherLoader.get();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(SceneLoader::_SceneName, "Garage");
  engine.Frame();
  EXPECT_TRUE(loader->IsSceneLoading());
  EXPECT_EQ(loader->progressText.get()->text, "");
  const int frames = FramesUntil("Garage", 2 * kFramesPerSecond);
  EXPECT_GE(frames, 0);
  EXPECT_LE(frames, 8);
}

}  // namespace
}  // namespace game
