// The race controller on the gameplay scene's own widgets, with cars that only carry their progress.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input_source.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/resources.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/countdown_controller.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/finish_point_checker.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"
#include "scenes/race_widgets.h"
#include "support/write_cutoff.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

using engine::GameObject;

// Drives the race controller from start tap to result panel and checks its labels, payouts, stored
// level and pause handling. A test builds a scene that seeds the static race state, asks it for
// the widgets at a level index, adds cars and then calls the controller's own button and
// end-of-race methods. Because panels and labels change over time, the tests run frames between a
// call and its check. Settings, the finishing list, the path and the moving flag are shared by the
// whole process, so the scene resets them when it is built and when it is destroyed.
constexpr int kFramesPerSecond = 50;  // the headless frame step is 0.02 s
constexpr int kStartingCash = 100;
constexpr float kPathLength = 100.f;

// An empty reference counts as hidden. Only the object's own active flag is read, not whether its
// parents are active.
bool Shown(const engine::Ref<GameObject>& object) { return object && object->activeSelf(); }

// One engine with a wallet and a 50-point race path; each case of a table builds its own.
class RaceScene {
 public:
  // `freshStore` false plays on from whatever the stored settings hold.
  explicit RaceScene(bool freshStore = true) {
    // Settings outlive a scene, so without this a level or balance left by an earlier test would
    // change the expected sums.
    if (freshStore) engine::PlayerPrefs::DeleteAll();
    Movements::Moving = false;
    FinishPointChecker::leaderBoardCars.clear();
    TobogganGenerator::Path path;
    // The points run from z = 0 to z = 122.5. Cars carry their own length of 100, so these points
    // matter for their count of 50, not for the distance left.
    for (int i = 0; i < 50; ++i) path.push_back({0.f, 0.f, 2.5f * i});
    TobogganGenerator::TotalPath = std::make_shared<TobogganGenerator::Path>(std::move(path));
    // Cash() reads through the wallet's static instance, so the wallet has to exist before a test
    // asks for the balance.
    engine::CreateGameObject("CashManager").AddComponent<CashManager>();
  }
  // The body runs while the engine member is still alive, so the static state is reset before the
  // scene's objects go away.
  ~RaceScene() {
    Movements::Moving = false;
    FinishPointChecker::leaderBoardCars.clear();
    TobogganGenerator::TotalPath = std::make_shared<TobogganGenerator::Path>();
    engine::PlayerPrefs::DeleteAll();
  }
  // A copy's destructor would wipe the shared settings and path while the first scene is still
  // racing.
  RaceScene(const RaceScene&) = delete;
  RaceScene& operator=(const RaceScene&) = delete;

  // The scene's widgets wired as the scene builder wires them, on level index `level`.
  InGameUI& Controller(int level) {
    // The level is stored before the widgets are built and run their first frame, so they start on
    // the requested level. The index counts from zero: 0 is shown to the player as level 1.
    PlayerPref::SetLevelNumber(level);
    engine::Scene& scene = engine.scenes().active();
    scene.BeginBuild();
    InGameUI& built = scenes::BuildRaceWidgets(scene);
    scene.EndBuild();
    // One frame lets the new widgets start up before the test touches them. Cars are added after
    // this, so they are not there during that frame.
    engine.Frame();
    return built;
  }

  // A car that stands where it is told: `left` units of a 100-unit path still to go.
  Movements& Car(const std::string& name, float left, bool isPlayer = false) {
    GameObject& object = engine::CreateGameObject(name);
    auto& car = object.AddComponent<Movements>();
    // A disabled component is not updated, so the car keeps the position set below until the test
    // changes it.
    car.SetEnabled(false);
    car.totalPathLength = kPathLength;
    // With 60 left the car stands at 40 of 100, the forty percent that the crash payouts are
    // worked out from.
    car.currentPathPosition = kPathLength - left;
    // The controller writes each car's rank and its suffix into these two labels, so every car
    // needs its own pair.
    car.trackPosition = &engine::CreateGameObject(name + "Position", &object.transform()).AddComponent<engine::Text>();
    car.sfxPosition = &engine::CreateGameObject(name + "Suffix", &object.transform()).AddComponent<engine::Text>();
    if (isPlayer) {
      // The tag and the disabled Player component mark the car as the player's without letting it
      // drive.
      object.SetTag("Player");
      object.AddComponent<Player>().SetEnabled(false);
    }
    return car;
  }

  // The extra frame carries the run just past the asked time, so something due exactly then has
  // happened: 0.5 s gives 26 frames and 2.5 s gives 126.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * kFramesPerSecond) + 1); }
  static int Cash() { return CashManager::instance->GetTotalCash(); }

  // As a member it is constructed before the constructor body creates objects in it, and destroyed
  // after the destructor body has run.
  engine::Engine engine;
};

TEST(RaceRewardTest, GrowsWithTheLevelIndexAndSaturates) {
  // Pairs of level index and expected reward. The later payout checks rest on these values: 75 for
  // index 0, 100 for index 1 and 132 for index 2.
  const std::vector<std::pair<int, int>> rewards{{0, 75}, {1, 100}, {2, 132}, {3, 172}, {4, 224}, {5, 290}, {10, 980}};
  for (const auto& [level, reward] : rewards) {
    SCOPED_TRACE(level);
    EXPECT_EQ(InGameUI::CalculateReward(100, level, 10, 1.2f), reward);
  }
  // At high levels the reward no longer fits an int, and the result must stop at INT_MAX instead
  // of wrapping to a negative payout.
  EXPECT_EQ(InGameUI::CalculateReward(100, 99, 10, 1.2f), INT_MAX);
  EXPECT_EQ(InGameUI::CalculateReward(100, 1000, 10, 1.2f), INT_MAX);
}

TEST(RaceControllerTest, TheFirstLevelShowsItsNumberRacesWithoutNitroAndPays75) {
  RaceScene race;
  InGameUI& ui = race.Controller(0);
  race.Car("Player", 60.f, true);
  ui.Initialize();
  EXPECT_EQ(ui.levelText->text, "关卡 1");
  EXPECT_EQ(ui.positionText2->text, "- -");
  EXPECT_TRUE(ui.startButton->gameObject().activeSelf());
  EXPECT_FALSE(ui.nitroButton->gameObject().activeSelf());

  int starts = 0;
  // The event is static and the listener captures a local by reference, so it is removed right
  // after the tap, before the counter goes out of scope.
  const engine::ListenerId listener = InGameUI::GameStart.AddListener([&starts] { ++starts; });
  ui.StartButton();
  InGameUI::GameStart.RemoveListener(listener);
  EXPECT_TRUE(Movements::Moving);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(ui.startButton->gameObject().activeSelf());
  EXPECT_TRUE(Shown(ui.positionContainer) && Shown(ui.distanceContainer) && Shown(ui.pauseButton));
  EXPECT_FALSE(ui.nitroButton->gameObject().activeSelf());

  ui.Complete();
  EXPECT_EQ(ui.completeRewardText->text, "75");
  // The money and the level advance are booked inside Complete itself, while the panel appears
  // only later. Leaving before the panel shows therefore loses nothing.
  EXPECT_EQ(race.Cash(), kStartingCash + 75);
  EXPECT_EQ(PlayerPref::LevelNumber(), 1);
  EXPECT_FALSE(Shown(ui.inGameUI));
  EXPECT_FALSE(Shown(ui.LevelComplete));
  race.RunSeconds(2.5f);
  EXPECT_TRUE(Shown(ui.LevelComplete));
}

// A launch of the game that races the stored level to the pool: the garage's grant on first start, the
// wallet's opening balance, the race and its result, all on the stored settings in `dir`.
void LaunchAndCompleteTheStoredLevel(const std::filesystem::path& dir) {
  // The store is opened before the scene is built, because the wallet takes its opening balance
  // from it.
  engine::PlayerPrefs::Open(dir);
  {
    // Passing false skips the wipe, so a second launch carries on from what the first one managed
    // to write.
    RaceScene race(false);
    GarageManager::Instance().InitGarage();
    InGameUI& ui = race.Controller(PlayerPref::LevelNumber());
    race.Car("Player", 60.f, true);
    ui.Initialize();
    ui.StartButton();
    ui.Complete();
    // The scene's own clean-up must not reach the file.
    engine::PlayerPrefs::Close();
  }
}

// Reads whichever store is open. The selected car, its ownership and all three add-ons must be
// present; one missing entry makes the set incomplete.
bool StarterSetIsWhole() {
  using engine::PlayerPrefs;
  return PlayerPrefs::GetString("SelectedCarID") == "CarType1" && PlayerPrefs::GetInt("CarType1") == 1 &&
         GarageManager::AddOnSelected("CarType1", "wheel_type1", "Wheels") &&
         GarageManager::AddOnSelected("CarType1", "paint_type4", "Paint") &&
         GarageManager::AddOnSelected("CarType1", "wings_type1", "Wings");
}

// Killed at any write of a first launch and its first race, the store holds the grant whole or not at
// all, and the reward with its level advance or neither; the next launch races a car and is paid for
// each level exactly once.
TEST(RaceControllerTest, AKillAtAnyWriteOfAFirstRaceLeavesWholeStepsBehind) {
  const int firstReward = InGameUI::CalculateReward(100, 0, 10, 1.2f);
  const int secondReward = InGameUI::CalculateReward(100, 1, 10, 1.2f);
  // Each cut run reports its lost settings; those lines are expected here.
  engine::LogCapture lostWrites(engine::LogCapture::Channel::Engine);
  int cut = 0;
  // Each pass cuts one write later than the last, starting at 0. The loop ends after the first run
  // that finishes before its cut is reached, so an uninterrupted launch is checked too.
  for (bool cutShort = true; cutShort; ++cut) {
    SCOPED_TRACE("killed at write " + std::to_string(cut));
    test_support::TempDir dir;
    {
      test_support::WriteCutoff cutoff(cut);
      LaunchAndCompleteTheStoredLevel(dir.path());
      // Has to be read before the block ends, because the cutoff's scope closes there and the
      // reopening and second launch below must write normally.
      cutShort = cutoff.reached();
    }
    engine::PlayerPrefs::Open(dir.path());
    // Compares both ways: the grant marker without the full set fails, and so does the full set
    // without its marker.
    EXPECT_EQ(engine::PlayerPrefs::HasKey("InitfirstCar"), StarterSetIsWhole());
    const int level = PlayerPref::LevelNumber();
    // A run cut before the balance was ever written has no such key, and the default makes that
    // count as the starting 100.
    const int cash = engine::PlayerPrefs::GetInt("TotalCash", kStartingCash);
    // Either level 1 with 175 or level 0 with 100. Any mix means the reward and the level advance
    // were stored separately.
    EXPECT_EQ(cash, level == 1 ? kStartingCash + firstReward : kStartingCash);
    engine::PlayerPrefs::Close();

    LaunchAndCompleteTheStoredLevel(dir.path());
    engine::PlayerPrefs::Open(dir.path());
    EXPECT_TRUE(StarterSetIsWhole());
    EXPECT_EQ(PlayerPref::LevelNumber(), level + 1);
    // If the cut run had already booked level 0, this launch races level 1 and ends at 100 + 75 +
    // 100 = 275. Otherwise it repeats level 0 and ends at 175.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalCash"), kStartingCash + firstReward + (level == 1 ? secondReward : 0));
    engine::PlayerPrefs::Close();
  }
  // The launch and the race write more than a few times: the cut fell in many places.
  EXPECT_GT(cut, 5);
}

TEST(RaceControllerTest, TheThirdLevelShowsNitroOnceStarted) {
  RaceScene race;
  InGameUI& ui = race.Controller(2);
  race.Car("Player", 60.f, true);
  EXPECT_FALSE(ui.nitroButton->gameObject().activeSelf());
  ui.StartButton();
  EXPECT_TRUE(ui.nitroButton->gameObject().activeSelf());
}

TEST(RaceControllerTest, ACrashAtFortyPercentOfTheThirdLevelPays52WhenThePanelShows) {
  RaceScene race;
  InGameUI& ui = race.Controller(2);
  race.Car("Player", 60.f, true);
  ui.StartButton();
  // The crash pays when the panel appears, not when End is called, so the balance just below is
  // still untouched.
  ui.End(0.5f);
  EXPECT_TRUE(ui.restartButton->gameObject().activeSelf());
  EXPECT_FALSE(Shown(ui.inGameUI));
  EXPECT_EQ(race.Cash(), kStartingCash);
  race.RunSeconds(0.5f);
  EXPECT_TRUE(Shown(ui.LevelFail));
  // The full reward at index 2 is 132 and the car has covered 40 of 100: 132 * 0.4 = 52.8, cut
  // down to 52.
  EXPECT_EQ(ui.crashRewardText->text, "52");
  EXPECT_EQ(race.Cash(), kStartingCash + 52);
  EXPECT_EQ(PlayerPref::LevelNumber(), 2);
}

TEST(RaceControllerTest, ALateFinishPaysHalfTheReward) {
  RaceScene race;
  InGameUI& ui = race.Controller(2);
  race.Car("Player", 0.f, true);
  ui.StartButton();
  ui.EndLateFail();
  race.RunSeconds(0.9f);
  EXPECT_TRUE(Shown(ui.FailPanel));
  EXPECT_FALSE(Shown(ui.LevelFail));
  // Half of the full 132 for index 2. The stored level stays where it was, so a late finish has to
  // be raced again.
  EXPECT_EQ(ui.failRewardText->text, "66");
  EXPECT_EQ(race.Cash(), kStartingCash + 66);
  EXPECT_EQ(PlayerPref::LevelNumber(), 2);
}

// The 100-unit path's limit is 15 s of game time from the start tap.
TEST(RaceControllerTest, ReachingTheGoalPoolPastTheTimeLimitIsALateFinish) {
  EXPECT_FLOAT_EQ(InGameUI::RaceTimeLimit(kPathLength), 15.f);
  for (const auto& [seconds, late] : std::vector<std::pair<float, bool>>{{14.8f, false}, {15.2f, true}}) {
    SCOPED_TRACE(seconds);
    RaceScene race;
    InGameUI& ui = race.Controller(2);
    race.Car("Player", 0.f, true);
    // Waiting before the tap must not count. Measured from scene start, the 14.8 s case would be
    // near 17.8 s and wrongly late.
    race.RunSeconds(3.f);
    ui.StartButton();
    race.RunSeconds(seconds);
    ui.PlayerReachedGoal();
    EXPECT_EQ(ui.invokeLevelComplete, !late);
    EXPECT_EQ(ui.invokeLevelFails, late);
    race.RunSeconds(2.5f);
    EXPECT_EQ(Shown(ui.FailPanel), late);
    EXPECT_EQ(Shown(ui.LevelComplete), !late);
    EXPECT_EQ(PlayerPref::LevelNumber(), late ? 2 : 3);
  }
}

TEST(RaceControllerTest, OnlyTheFirstEndOfARaceIsHandled) {
  struct Case {
    bool completeFirst;
    const char* refusal;
  };
  for (const Case& c : {Case{true, "calling twice level fails"}, Case{false, "calling twice level complete"}}) {
    SCOPED_TRACE(c.refusal);
    RaceScene race;
    InGameUI& ui = race.Controller(2);
    race.Car("Player", 60.f, true);
    ui.StartButton();
    // Opened before both end calls, since the refusal is logged by whichever comes second.
    engine::LogCapture log(engine::LogCapture::Channel::Game);
    if (c.completeFirst) {
      ui.Complete();
      ui.End(0.5f);
    } else {
      ui.End(0.5f);
      ui.Complete();
    }
    // Long enough for either panel to appear, and for a wrongly accepted second ending to show its
    // panel or pay out as well.
    race.RunSeconds(3.f);
    EXPECT_TRUE(log.Contains(c.refusal));
    EXPECT_EQ(Shown(ui.LevelComplete), c.completeFirst);
    EXPECT_EQ(Shown(ui.LevelFail), !c.completeFirst);
    EXPECT_EQ(race.Cash(), kStartingCash + (c.completeFirst ? 132 : 52));
    EXPECT_EQ(PlayerPref::LevelNumber(), c.completeFirst ? 3 : 2);
  }
}

TEST(RaceControllerTest, ARevivedRaceCanStillBeCompletedForTheFullReward) {
  RaceScene race;
  InGameUI& ui = race.Controller(2);
  race.Car("Player", 60.f, true);
  ui.StartButton();
  ui.End(0.5f);
  race.RunSeconds(0.5f);
  ASSERT_EQ(race.Cash(), kStartingCash + 52);

  ui.OnWatchedRadSuccessfully();
  EXPECT_FALSE(Shown(ui.LevelFail));
  race.RunSeconds(0.1f);
  EXPECT_TRUE(Shown(ui.inGameUI));
  EXPECT_FALSE(ui.invokeLevelFails);
  // The flag stays set after a revive, so Complete must not refuse on it. Only the failure flag is
  // cleared.
  EXPECT_TRUE(ui.gameEnded);

  ui.Complete();
  // The crash payout is kept and the full reward comes on top: 100 + 52 + 132 = 284.
  EXPECT_EQ(race.Cash(), kStartingCash + 52 + 132);
  EXPECT_EQ(PlayerPref::LevelNumber(), 3);
}

TEST(RaceControllerTest, TheDistanceLabelCountsWholeMetresAndReadsZeroAtTheEnd) {
  RaceScene race;
  InGameUI& ui = race.Controller(3);
  Movements& player = race.Car("Player", 60.f, true);
  ui.StartButton();
  for (const auto& [left, shown] : std::vector<std::pair<float, std::string>>{
           {236.7f, "236:M"}, {6.2f, "6:M"}, {5.9f, "0:M"}, {0.f, "0:M"}, {-3.f, "0:M"}}) {
    SCOPED_TRACE(left);
    // The position may go negative here, -136.7 for the first row; the label depends only on the
    // difference.
    player.currentPathPosition = player.totalPathLength - left;
    race.RunSeconds(0.1f);
    EXPECT_EQ(ui.distanceLeft->text, shown);
  }
  // The bar follows the waypoint index, not the distance: 25 of the path's 50 points fills half.
  player.actualWaypoint = 25;
  race.RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(ui.progressionBar->fillAmount(), 0.5f);

  // Losing the player's car must leave the controller running, with a placeholder in the label.
  ui.playerMovements = nullptr;
  race.RunSeconds(0.1f);
  EXPECT_EQ(ui.distanceLeft->text, "NA");
}

TEST(RaceControllerTest, ThePlayersPlaceCountsCarsThatFinishedAndLeft) {
  struct Case {
    const char* name;
    bool playerFinished;
    float playerLeft;
    const char* place;
    const char* suffix;
  };
  for (const Case& c :
       {Case{"racing behind the winner", false, 10.f, "2", "nd"}, Case{"finished second", true, 0.f, "2", "nd"},
        Case{"ahead of everyone still racing", false, 1.f, "2", "nd"}}) {
    SCOPED_TRACE(c.name);
    RaceScene race;
    InGameUI& ui = race.Controller(3);
    Movements& winner = race.Car("Winner", 0.f);
    Movements& player = race.Car("Player", c.playerLeft, true);
    Movements& third = race.Car("Third", 20.f);
    // The list is in finishing order, so the winner goes in before the player.
    FinishPointChecker::leaderBoardCars.emplace_back(winner);
    if (c.playerFinished) FinishPointChecker::leaderBoardCars.emplace_back(player);
    // A finished car that has left the scene is no longer ranked among the active ones, yet it
    // must still count ahead of the player.
    winner.gameObject().SetActive(false);
    ui.StartButton();
    race.RunSeconds(2.f);
    EXPECT_EQ(ui.positionText2->text, c.place);
    EXPECT_EQ(ui.positionText3->text, c.suffix);
    // The label on the car ranks only the cars still present, so the player is first there while
    // the controller's own label adds the winner and says second.
    EXPECT_EQ(player.trackPosition->text, "1");
    EXPECT_EQ(player.sfxPosition->text, "st");
    EXPECT_EQ(third.trackPosition->text, "2");
  }
}

TEST(RaceControllerTest, DoubleCashCreditsTheRewardOnceMore) {
  RaceScene race;
  InGameUI& ui = race.Controller(1);
  race.Car("Player", 60.f, true);
  ui.StartButton();
  ui.Complete();
  ASSERT_EQ(race.Cash(), kStartingCash + 100);
  ui.OnDoubleCashOnCompleteRewarded();
  EXPECT_EQ(ui.completeRewardText->text, "200");
  // The button locks after one use, so the reward cannot be credited a third time.
  EXPECT_FALSE(ui.completeDoubleRewardButton->interactable);
  EXPECT_EQ(race.Cash(), kStartingCash + 200);
}

TEST(RaceControllerTest, LeavingTwiceLoadsTheGarageOnce) {
  RaceScene race;
  int loads = 0;
  // Stands in for the real garage and counts how often it is loaded.
  race.engine.scenes().Register("Garage", [&loads](engine::Scene&) { ++loads; });
  InGameUI& ui = race.Controller(1);
  ui.NextLevel();
  ui.NextLevel();
  // Leaving by another button while a load is pending must be ignored as well.
  ui.HomeButton();
  race.RunSeconds(3.f);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(race.engine.scenes().active().name(), "Garage");
}

TEST(RaceControllerTest, PauseStopsTimeAndSoundUntilResumed) {
  RaceScene race;
  InGameUI& ui = race.Controller(1);
  ui.PauseBtnPressed();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  ui.ResumeButtonPressed();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

// ESC does what the pause and resume buttons do, and only while the race shows its pause button.
TEST(RaceControllerTest, EscapePausesARunningRaceAndResumesIt) {
  RaceScene race;
  auto input = std::make_shared<engine::ScriptedInputSource>();
  race.engine.input().SetSource(input);
  InGameUI& ui = race.Controller(1);
  race.Car("Player", 60.f, true);
  ui.Initialize();
  // The release makes the next call a fresh key press. Frames are counted instead of seconds
  // because the key must also work while game time stands still.
  const auto escape = [&] {
    input->Push(engine::InputEvent::KeyPress(engine::KeyCode::Escape));
    input->Push(engine::InputEvent::KeyRelease(engine::KeyCode::Escape));
    race.engine.RunFrames(2);
  };
  engine::Transform* panel = ui.transform().Find("PausePanel");
  ASSERT_NE(panel, nullptr);
  escape();
  EXPECT_EQ(engine::Time::timeScale(), 1.f) << "before the start tap there is nothing to pause";
  EXPECT_FALSE(panel->gameObject().activeSelf());

  ui.StartButton();
  escape();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  escape();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
  EXPECT_FALSE(panel->gameObject().activeSelf());

  ui.Complete();
  race.RunSeconds(3.f);
  escape();
  EXPECT_EQ(engine::Time::timeScale(), 1.f) << "a result panel is not paused";
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST(RaceControllerTest, SpeedBoostChargesRunOutAndLockTheButton) {
  RaceScene race;
  InGameUI& ui = race.Controller(1);
  Movements& player = race.Car("Player", 60.f, true);
  ui.StartButton();
  ui.mushroomCount = 2;
  ui.MushroomButton();
  race.RunSeconds(0.1f);
  EXPECT_EQ(ui.mushroomCountText->text, "x1");
  EXPECT_TRUE(ui.mushroomButton->interactable);
  EXPECT_GT(player.speedMultiplier, player.startMultiplier);
  ui.MushroomButton();
  // The last charge clears the label instead of showing x0, and the button locks at once, without
  // waiting for a frame.
  EXPECT_EQ(ui.mushroomCountText->text, "");
  EXPECT_FALSE(ui.mushroomButton->interactable);
}

TEST(RaceControllerTest, TheCountdownShowsEachNumberForASecond) {
  RaceScene race;
  InGameUI& ui = race.Controller(1);
  auto* countdown = ui.countDownCanvas->GetComponent<CountdownController>();
  ASSERT_NE(countdown, nullptr);
  const engine::Text& label = *countdown->countdownText;
  std::vector<std::string> shown;
  for (int frame = 0; frame < 6 * kFramesPerSecond; ++frame) {
    race.engine.Frame();
    // A hidden label is recorded as empty text, whatever text it still holds.
    const std::string now = label.gameObject().activeSelf() ? label.text : "";
    // Only changes are recorded, so 300 frames shrink to the sequence of texts. The empty entries
    // at both ends show that the label is hidden before and after the count.
    if (shown.empty() || shown.back() != now) shown.push_back(now);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "3", "2", "1", "0", ""}));
}

}  // namespace
}  // namespace game
