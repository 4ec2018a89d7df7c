/*
 * Drives the HUD and the boost panel inside a live engine and reads what they leave behind. Each
 * test builds a small scene, calls the method that a button would call, and then looks at the
 * stored preferences, the pictures' active flags, the toast, the sounds recorded by the null audio
 * backend, the pulse counter and the analytics event file. Preferences, pulses, the analytics
 * service, the toast and the time scale are reached through static members, so the fixture resets
 * or rebuilds what its tests depend on before any HUD exists. Rows of parameters cover the three
 * settings switches and the rhythm of the boost offer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/garage/get_boost.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/sound_manager.h"
#include "game/race_ui/toast.h"
#include "game/save/player_pref.h"
#include "garage_screen.h"
#include "sdk/analytics/analytics_service.h"
#include "sdk/analytics/event_log.h"
#include "sdk/analytics/event_summary.h"
#include "sdk/haptics/haptics.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

using garage_test::ScriptedAds;

// A menu layer with its settings pictures, a sound manager with a click, a toast and analytics that
// write to a temporary folder.
class HudTest : public ::testing::Test {
 protected:
  // Preferences and pulses go first because they are static and could still hold values from an
  // earlier test. The analytics service is configured and initialised before the Analytics
  // component is added, and the sound manager and toast must exist before CreateHud, since the
  // HUD's actions end in them.
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    sdk::Haptics::ResetPulses();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to Configure.
    std::ofstream(temp.path() / "remote_config.json") << R"({"delaySeconds": 0, "values": {}})";
    sdk::AnalyticsService::Shared().Configure(
        {.dataDir = temp.path(), .remoteConfig = temp.path() / "remote_config.json"});
    sdk::AnalyticsService::Shared().Initialize();
    scene().CreateGameObject("Analytics").AddComponent<Analytics>();
    engine::GameObject& sound = scene().CreateGameObject("SoundManager");
    // The sources and the click clip are assigned between BeginBuild and EndBuild, so the sound
    // manager is completely wired when the build ends.
    scene().BeginBuild();
    auto& sounds = sound.AddComponent<SoundManager>();
    sounds.audioSource = scene().CreateGameObject("Main", &sound.transform()).AddComponent<engine::AudioSource>();
    music = &scene().CreateGameObject("Music", &sound.transform()).AddComponent<engine::AudioSource>();
    sounds.BgAudioSource = music;
    sounds.buttonClickSound = std::make_shared<const engine::AudioClip>("buttonClickSound", 0.1f);
    scene().EndBuild();
    engine::GameObject& toast = scene().CreateGameObject("Toast");
    // The label is created before the Toast component and is never assigned to it: Toast finds its
    // own text child, and ToastText() depends on that.
    scene().BeginBuild();
    scene().CreateGameObject("Message", &toast.transform()).AddComponent<engine::Text>();
    toast.AddComponent<Toast>();
    scene().EndBuild();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    // This counter is a static member, so it would carry over into the next test. Every boost case
    // expects its rhythm to start from the beginning.
    PlayerPref::canShowBooster = 0;
  }

  engine::Scene& scene() { return engine.scenes().active(); }
  HUD& CreateHud() {
    engine::GameObject& object = scene().CreateGameObject("HUD");
    scene().BeginBuild();
    HUD& hud = object.AddComponent<HUD>();
    // Iterating over pointers to members gives each of the six fields a picture object of its own,
    // so a switch that flips the wrong picture is noticed.
    for (HUD::Object HUD::*picture : {&HUD::musicOnImg, &HUD::musicOffImg, &HUD::soundOnImg, &HUD::soundOffImg,
                                      &HUD::vibrationOnImg, &HUD::vibrationOffImg}) {
      hud.*picture = scene().CreateGameObject("Picture", &object.transform());
    }
    hud.hudCanvas = scene().CreateGameObject("HudCanvas", &object.transform());
    scene().EndBuild();
    return hud;
  }
  // Counts every button click since this engine was created, so a test interested in one action
  // has to compare the number before and after it.
  int Clicks() {
    int clicks = 0;
    // The downcast is unchecked and holds only while the engine runs on the null backend, which is
    // what keeps the list of played sounds.
    for (const engine::PlayedSound& sound : static_cast<engine::NullAudioBackend&>(engine.audio().backend()).played()) {
      clicks += sound.clip == "buttonClickSound" ? 1 : 0;
    }
    return clicks;
  }
  // Opens and summarises the event file again on each call, so it sees what has been written up to
  // that moment. An event that never occurred has no entry in the map and counts as 0.
  std::uint64_t Sent(const std::string& event) const {
    std::ifstream in(sdk::EventLog::FileIn(temp.path()));
    const sdk::EventSummary summary = sdk::SummariseEvents(in);
    const auto found = summary.counts.find(event);
    return found == summary.counts.end() ? 0 : found->second;
  }
  static bool Shown(const HUD::Object& picture) { return picture.get()->activeSelf(); }
  // Needs a living toast, because `current` is dereferenced without a check; SetUp creates one for
  // every test.
  static std::string ToastText() { return Toast::current->toast_Text.get()->text; }

  ::test_support::TempDir temp;
  // Declared after the temporary folder and therefore destroyed before it, so the folder still
  // exists while the engine shuts down.
  engine::Engine engine;
  // Not owned: the component belongs to the scene, and the pointer is good only while that scene
  // lives.
  engine::AudioSource* music = nullptr;
};

// SetUp has wiped the preferences, so the HUD falls back on its defaults. No frame is run, which
// means the pictures must already be right when CreateHud returns.
TEST_F(HudTest, FreshInstallShowsMusicSoundAndVibrationOn) {
  HUD& hud = CreateHud();
  EXPECT_TRUE(Shown(hud.musicOnImg) && Shown(hud.soundOnImg) && Shown(hud.vibrationOnImg));
  EXPECT_FALSE(Shown(hud.musicOffImg) || Shown(hud.soundOffImg) || Shown(hud.vibrationOffImg));
  EXPECT_TRUE(music->enabled());
}

// One settings switch. The method and the picture are pointers to members, so a single test body
// can drive all three switches; `key` is the preference name and also becomes the test's name.
struct ToggleCase {
  const char* key;
  void (HUD::*toggle)(const std::string&);
  HUD::Object HUD::*offPicture;
  const char* offEvent;
  const char* onEvent;
};

class HudToggleTest : public HudTest, public ::testing::WithParamInterface<ToggleCase> {};

// The second tap in the same direction changes nothing: no store, no sound, no pulse, no event.
TEST_P(HudToggleTest, TogglingTwiceInOneDirectionActsOnce) {
  const ToggleCase& c = GetParam();
  HUD& hud = CreateHud();
  for (int tap = 0; tap < 2; ++tap) (hud.*c.toggle)("Off");
  // The fallback is the opposite of the expected value: a key that was never written would read as
  // 1 and fail. The check after the On taps uses 0 for the same reason.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 1), 0);
  EXPECT_TRUE(Shown(hud.*c.offPicture));
  EXPECT_EQ(Sent(c.offEvent), 1u);
  // Taken after the Off taps, so that the differences below count only what the two On taps cause.
  const int pulsesOff = sdk::Haptics::pulses();
  const int clicksOff = Clicks();
  for (int tap = 0; tap < 2; ++tap) (hud.*c.toggle)("On");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 0), 1);
  EXPECT_FALSE(Shown(hud.*c.offPicture));
  EXPECT_EQ(Sent(c.onEvent), 1u);
  // Turning a switch on confirms with one click and one pulse.
  EXPECT_EQ(Clicks() - clicksOff, 1);
  EXPECT_EQ(sdk::Haptics::pulses() - pulsesOff, 1);
  (hud.*c.toggle)("Sideways");
  // A direction other than On or Off is ignored, so the switch stays as the last valid tap left
  // it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, 0), 1);
}

// The last argument names each case after its key, as in
// "Settings/HudToggleTest.TogglingTwiceInOneDirectionActsOnce/Music". GoogleTest requires such
// names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Settings, HudToggleTest,
                         ::testing::Values(ToggleCase{"Music", &HUD::MusicHandling, &HUD::musicOffImg,
                                                      "GamePlay:MusicOffPressed", "GamePlay:MusicOnPressed"},
                                           ToggleCase{"Sound", &HUD::SoundHandling, &HUD::soundOffImg,
                                                      "GamePlay:SoundOffPressed", "GamePlay:SoundOnPressed"},
                                           ToggleCase{"Vibration", &HUD::VibrationHandling, &HUD::vibrationOffImg,
                                                      "GamePlay:VibrationOffPressed", "GamePlay:VibrationOnPressed"}),
                         [](const auto& row) { return std::string(row.param.key); });

// Sound is already off by the time its own tap could click, so not even that tap is heard, while
// the event is still written. The music tap afterwards shows that the mute covers the other
// switches too.
TEST_F(HudTest, SoundOffMutesItsOwnClickButStillReports) {
  HUD& hud = CreateHud();
  hud.SoundHandling("Off");
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(Sent("GamePlay:SoundOffPressed"), 1u);
  hud.MusicHandling("Off");
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(HudTest, MusicFollowsItsSwitchAndVibrationOffStopsThePulse) {
  HUD& hud = CreateHud();
  hud.MusicHandling("Off");
  EXPECT_FALSE(music->enabled());
  hud.VibrationHandling("Off");
  // The baseline is taken once vibration is off. A direct ApplyVibration and the Music switch
  // going On, which otherwise gives one pulse, must both leave it unchanged.
  const int pulses = sdk::Haptics::pulses();
  hud.ApplyVibration();
  hud.MusicHandling("On");
  EXPECT_EQ(sdk::Haptics::pulses(), pulses);
  EXPECT_TRUE(music->enabled());
}

// The two lists run in parallel, one entry per race. The test loops over `levels` and indexes
// `offered` without a check, so both need the same length.
struct BoostCase {
  std::vector<int> levels;    // the stored level at each race start
  std::vector<bool> offered;  // whether that start offered the boost
};

class HudBoostTest : public HudTest, public ::testing::WithParamInterface<BoostCase> {};

// An offer is recognised by the canvas gaining a child during the call. The count is read afresh
// before each race, so panels left over from earlier races do not disturb the result.
TEST_P(HudBoostTest, OfferComesAtTheFirstEligibleRaceThenEverySecond) {
  const BoostCase& c = GetParam();
  // A bare object is enough as the panel here, because the test counts children and never looks
  // inside them.
  engine::Resources::Register("Test/GetBoost", {"GetBoost", [](engine::Scene& s) -> engine::GameObject& {
                                                  return s.CreateGameObject("GetBoost");
                                                }});
  HUD& hud = CreateHud();
  hud.GetBoostPannel = engine::Resources::Load("Test/GetBoost");
  for (size_t race = 0; race < c.levels.size(); ++race) {
    PlayerPref::SetLevelNumber(c.levels[race]);
    const size_t before = hud.hudCanvas.get()->transform().children().size();
    hud.InstantiateBoostPannel();
    EXPECT_EQ(hud.hudCanvas.get()->transform().children().size() > before, c.offered[race]) << "race " << race;
  }
}

// Levels 0 and 1 offer nothing and do not advance the rhythm. In the second row three races at
// level 1 pass, the first race at level 2 offers, the next one skips and the race at level 3
// offers again.
INSTANTIATE_TEST_SUITE_P(Rhythm, HudBoostTest,
                         ::testing::Values(BoostCase{{2, 2, 2, 2, 2}, {true, false, true, false, true}},
                                           BoostCase{{1, 1, 1, 2, 2, 3}, {false, false, false, true, false, true}},
                                           BoostCase{{0, 5}, {false, true}}));

// Follows one reward of 5 to every place it must reach: from 0 the stored count becomes 5, the
// race screen's label reads "5", the toast names the amount and the nitro panel closes.
TEST_F(HudTest, RewardedNitrosAreStoredShownAndToasted) {
  HUD& hud = CreateHud();
  engine::GameObject& race = scene().CreateGameObject("InGameUI");
  scene().BeginBuild();
  auto& controller = race.AddComponent<InGameUI>();
  controller.nitroAvailableText = scene().CreateGameObject("Nitros").AddComponent<engine::Text>();
  scene().EndBuild();
  hud.nitroPanel = scene().CreateGameObject("NitroPanel");
  scene().CreateGameObject("Ads").AddComponent<ScriptedAds>();
  PlayerPref::SetNitroAvailable(0);
  hud.NitroQuantity(5);
  // Time is frozen before the reward so that the last check can tell that the reward itself set
  // the scale back to 1.
  engine::Time::SetTimeScale(0.f);
  hud.NitroReward();
  EXPECT_EQ(PlayerPref::NitroAvailable(), 5);
  EXPECT_EQ(controller.nitroAvailableText.get()->text, "5");
  EXPECT_EQ(ToastText(), "5 Nitros Added Sucessfully");
  EXPECT_FALSE(hud.nitroPanel.get()->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(HudTest, PrivacyPageOpensThroughTheOpenerAndAFailureIsOneLogLine) {
  HUD& hud = CreateHud();
  std::vector<std::vector<std::string>> launched;
  // The launcher reads this flag at the time of each call, so changing it later turns the next
  // launch into a failure.
  bool starts = true;
  engine::Application::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return starts;
  });
  hud.PrivacyPolicyURL();
  // This one has to be an assertion that stops the test, because front() on an empty vector is
  // undefined.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched.front(), (std::vector<std::string>{"xdg-open", hud.privacyPolicyURL}));
  EXPECT_EQ(Sent("MainMenu:SettingPopup:PrivacyPolicyPressed"), 1u);
  starts = false;
  // Capturing starts after the successful launch, so only the output of the failing one is
  // counted.
  engine::LogCapture log(engine::LogCapture::Channel::Engine);
  hud.PrivacyPolicyURL();
  EXPECT_EQ(log.lines().size(), 1u);
  // The launcher refers to local variables of this test, so it is removed before they go out of
  // scope.
  engine::Application::SetLauncher({});
}

class BoostPanelTest : public HudTest {
 protected:
  // The panel takes its values from the stored preferences, so a test has to set the level and the
  // nitros before calling this.
  GetBoost& CreatePanel() {
    engine::GameObject& object = scene().CreateGameObject("GetBoost");
    scene().BeginBuild();
    auto& boost = object.AddComponent<GetBoost>();
    boost.levelNum = scene().CreateGameObject("Level", &object.transform()).AddComponent<engine::Text>();
    boost.rAdButton = scene().CreateGameObject("Watch", &object.transform()).AddComponent<engine::Button>();
    boost.skip = scene().CreateGameObject("Skip", &object.transform()).AddComponent<engine::Button>();
    scene().EndBuild();
    // Lets the panel's first frame pass, since tests read its label and press its buttons as soon
    // as this returns.
    engine.Frame();
    return boost;
  }
};

// The stored level 4 is shown as the coming level 5, and the ad raises the nitros from 2 to 4. The
// watch button is locked immediately after the tap, although the panel stays up for some frames.
TEST_F(BoostPanelTest, ShowsTheComingLevelAndAddsTwoNitrosForAnAd) {
  PlayerPref::SetLevelNumber(4);
  PlayerPref::SetNitroAvailable(2);
  auto& ads = scene().CreateGameObject("Ads").AddComponent<ScriptedAds>();
  GetBoost& boost = CreatePanel();
  EXPECT_EQ(boost.levelNum.get()->text, "level 5");
  boost.rAdButton.get()->onClick.Invoke();
  EXPECT_EQ(ads.placements, std::vector<std::string>{"Gameplay_NitroRewarded"});
  EXPECT_EQ(PlayerPref::NitroAvailable(), 4);
  EXPECT_EQ(ToastText(), "2 Nitros Added Sucessfully");
  EXPECT_FALSE(boost.rAdButton.get()->interactable);
  // The ad was shown: the panel hides itself a moment later.
  engine.RunFrames(100);
  EXPECT_FALSE(boost.gameObject().activeSelf());
}

TEST_F(BoostPanelTest, SkipRemovesThePanelWithoutAnEvent) {
  GetBoost& boost = CreatePanel();
  boost.skip.get()->onClick.Invoke();
  // The panel is looked up only after a frame has run, which gives its removal time to take
  // effect.
  engine.Frame();
  EXPECT_EQ(engine::GameObject::Find("GetBoost"), nullptr);
  EXPECT_EQ(Sent("Gameplay:Boost:rAdTap"), 0u);
  // Nothing in this test stores a nitro count, so 2 is what a player with empty preferences has;
  // skipping adds nothing to it.
  EXPECT_EQ(PlayerPref::NitroAvailable(), 2);
}

}  // namespace
}  // namespace game
