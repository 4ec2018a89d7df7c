// The day's missions: the sets' rotation on the daily clock, the rows offered, play counted toward them
// and the countdown written only while the panel is shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "game/common/play_actions.h"
#include "game/progression/mission_template.h"
#include "game/progression/missions_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/hud.h"
#include "game/save/player_pref.h"
#include "sdk/daily_rewards/daily_rewards.h"

namespace game {
namespace {

constexpr std::int64_t kDay = 86400;

// A clock that moves only when a test changes it. With a local offset of zero the day turns at UTC
// midnight, which keeps the results independent of the machine's time zone.
class FakeClock final : public sdk::DailyClock {
 public:
  std::int64_t NowUtcSeconds() const override { return now; }
  std::int64_t LocalOffsetSeconds(std::int64_t) const override { return 0; }
  std::int64_t now = 20811 * kDay + 20 * 3600;  // 20:00, four hours before midnight
};

// The heading is made from the mission's name, as in "Mission1 heading", so that a list of
// headings tells which missions have a row and in what order.
MissionScriptableObject Entry(Mission mission, AchievementName goal, int count, int reward) {
  return {std::string(ToString(mission)) + " heading", mission, goal, count, reward};
}

class MissionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(CashManager::hashKeyCash, 1000);
  }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  // The managers as the game makes them, with the rows' parent inside a missions panel.
  void Start(std::vector<MissionStruct> sets) {
    auto& scene = engine.scenes().active();
    scene.CreateGameObject("CashManager").AddComponent<CashManager>();
    hud = &scene.CreateGameObject("HUD").AddComponent<HUD>();
    panel = &scene.CreateGameObject("missionPannel");
    panel->SetActive(false);
    hud->missionPannel = *panel;
    // Built as a scene builds: the managers wake once their references are in place.
    scene.BeginBuild();
    engine::GameObject& progression = scene.CreateGameObject("Progression");
    daily = &progression.AddComponent<sdk::DailyRewards>();
    // The clock is set before the build ends, so the daily rewards never wake on the real time.
    daily->SetClock(clock);
    missions = &progression.AddComponent<MissionsManager>();
    missions->missionStructs = std::move(sets);
    missions->dailyRewards = *daily;
    scene.EndBuild();
    // The rows' parent sits under the panel, so hiding the panel hides the rows too; the countdown
    // test relies on this.
    missions->missionParent = scene.CreateGameObject("missionParent", &panel->transform());
    // Each call builds a fresh row with its own three texts, standing in for the row template of
    // the real scene.
    missions->missionTemplate = std::make_shared<const engine::Template>(engine::Template{
        "MissionRow", [](engine::Scene& rows) -> engine::GameObject& {
          engine::GameObject& row = rows.CreateGameObject("missionRow");
          auto& shown = row.AddComponent<MissionTemplate>();
          shown.headingText = rows.CreateGameObject("headingText", &row.transform()).AddComponent<engine::Text>();
          shown.timeRemaining = rows.CreateGameObject("timeRemaining", &row.transform()).AddComponent<engine::Text>();
          shown.progressText = rows.CreateGameObject("progressText", &row.transform()).AddComponent<engine::Text>();
          return row;
        }});
    // The parent and the template were set only after the managers woke, so the rows are asked for
    // here; the frame after it lets them settle.
    missions->UpdateMission();
    engine.Frame();
  }
  // The headings of the rows standing now (a rebuild removes the old rows at the end of the frame).
  std::vector<std::string> Rows() {
    engine.Frame();
    std::vector<std::string> headings;
    for (engine::Transform* row : missions->missionParent.get()->transform().children()) {
      // Children without a MissionTemplate are skipped, so only real mission rows are listed.
      if (const MissionTemplate* shown = row->gameObject().GetComponent<MissionTemplate>()) {
        headings.push_back(shown->headingText.get()->text);
      }
    }
    return headings;
  }
  // Moves the clock by exactly one day and has the change noticed at once, without running frames.
  // Each call is one day change and so moves on by one set.
  void NextDay() {
    clock->now += kDay;
    daily->CheckForNewDay();
  }
  static int Wallet() { return engine::PlayerPrefs::GetInt(CashManager::hashKeyCash); }

  engine::Engine engine;
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  HUD* hud = nullptr;
  engine::GameObject* panel = nullptr;
  sdk::DailyRewards* daily = nullptr;
  MissionsManager* missions = nullptr;
};

// The third set repeats missions of the first. That lets a test meet Mission2 and Mission3 again
// after two day changes, without going through the whole rotation.
const std::vector<MissionStruct> kThreeSets = {
    {{Entry(Mission::Mission1, AchievementName::CompleteLevel, 3, 150),
      Entry(Mission::Mission2, AchievementName::FlyCount, 2, 120),
      Entry(Mission::Mission3, AchievementName::ClearRaceFirst, 1, 200)}},
    {{Entry(Mission::Mission4, AchievementName::HitAiCars, 5, 120),
      Entry(Mission::Mission5, AchievementName::HitObstacles, 3, 100),
      Entry(Mission::Mission6, AchievementName::UpgradeSpeed, 1, 100)}},
    {{Entry(Mission::Mission3, AchievementName::ClearRaceFirst, 1, 200),
      Entry(Mission::Mission2, AchievementName::FlyCount, 2, 120),
      Entry(Mission::Mission4, AchievementName::HitAiCars, 5, 120)}},
};

TEST_F(MissionsTest, DayChangesRotateTheSetsRoundAndBackToTheFirst) {
  Start(kThreeSets);
  std::vector<int> reached{PlayerPref::MissionReached()};
  for (int day = 0; day < 3; ++day) {
    NextDay();
    reached.push_back(PlayerPref::MissionReached());
  }
  // The first entry is the index before any day change; the third change leads from the last set,
  // 2, back to 0.
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Mission1 heading", "Mission2 heading", "Mission3 heading"}));
}

TEST_F(MissionsTest, ADoneMissionIsHiddenAndOnlyTheFirstThreeAreOffered) {
  // A mission is marked as done by a nonzero number stored under its own name.
  engine::PlayerPrefs::SetInt("Mission2", 1);
  std::vector<MissionStruct> sets = kThreeSets;
  // It has the same goal as Mission2 and needs one flight only, so the single flight below would
  // finish it if it were counted.
  sets[0].missionScriptableObjects.push_back(Entry(Mission::Mission5, AchievementName::FlyCount, 1, 50));
  Start(sets);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Mission1 heading", "Mission3 heading"}));
  // The fourth mission is not on offer, so play does not count toward it either.
  CountPlayAction(AchievementName::FlyCount);
  EXPECT_FALSE(MissionsManager::IsDone(Mission::Mission5));
}

TEST_F(MissionsTest, PlayFinishesAMissionOncePaysItAndHidesItsRow) {
  Start(kThreeSets);
  CountPlayAction(AchievementName::FlyCount);
  EXPECT_EQ(MissionsManager::Progress(Mission::Mission2), 1);
  EXPECT_EQ(Wallet(), 1000);
  // The second flight completes Mission2 and pays its 120 at once, with no claim needed: 1000 +
  // 120 = 1120. The third flight must not pay again.
  CountPlayAction(AchievementName::FlyCount);
  EXPECT_TRUE(MissionsManager::IsDone(Mission::Mission2));
  EXPECT_EQ(Wallet(), 1120);
  CountPlayAction(AchievementName::FlyCount);
  EXPECT_EQ(Wallet(), 1120);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Mission1 heading", "Mission3 heading"}));
  // A mission of another day's set does not count today.
  CountPlayAction(AchievementName::HitAiCars);
  // HitAiCars belongs to Mission4, which is in the second and third sets, while the first set is
  // the one on offer.
  EXPECT_EQ(MissionsManager::Progress(Mission::Mission4), 0);
}

TEST_F(MissionsTest, ASetComingRoundAgainStartsItsMissionsAfresh) {
  Start(kThreeSets);
  // One action finishes Mission3, and one flight leaves Mission2 at 1 of 2, so both a done mission
  // and a half-finished one are carried into the later set.
  CountPlayAction(AchievementName::ClearRaceFirst);
  CountPlayAction(AchievementName::FlyCount);
  ASSERT_TRUE(MissionsManager::IsDone(Mission::Mission3));
  NextDay();
  NextDay();  // the third set holds Mission3 and Mission2 again
  // Both the done mark and the partial count must be cleared when the set comes up; otherwise
  // Mission3 would stay hidden and Mission2 would need only one more flight.
  EXPECT_FALSE(MissionsManager::IsDone(Mission::Mission3));
  EXPECT_EQ(MissionsManager::Progress(Mission::Mission2), 0);
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(MissionsTest, AStoredSetIndexOutsideTheListOffersTheFirstSet) {
  // There are three sets, so 7 is out of range, as it could be when a longer list was stored
  // earlier. The first set is shown, and the next day change stores 0 instead of counting on to 8.
  PlayerPref::SetMissionReached(7);
  Start(kThreeSets);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Mission1 heading", "Mission2 heading", "Mission3 heading"}));
  NextDay();
  EXPECT_EQ(PlayerPref::MissionReached(), 0);
}

TEST_F(MissionsTest, TheCountdownIsWrittenOnlyWhileThePanelIsShown) {
  Start(kThreeSets);
  // Two seconds of frames with the panel hidden: long enough for a countdown that ignored the
  // panel to have written its text.
  engine.RunFrames(100);
  const MissionTemplate* row = missions->currentMission.front().get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->timeRemaining.get()->text, "");
  panel->SetActive(true);
  engine.RunFrames(2);
  // The clock stands at 20:00, so 4 hours or 14400 seconds are left until midnight.
  EXPECT_EQ(row->timeRemaining.get()->text, "04:00:00");
  clock->now += 5;
  // The text is refreshed about once a second, and 51 frames of 0.02 seconds make 1.02. The frames
  // do not move the fake clock, so only the 5 seconds added by hand are taken off.
  engine.RunFrames(51);  // just over a second
  EXPECT_EQ(row->timeRemaining.get()->text, "03:59:55");
  panel->SetActive(false);
  // If the hidden panel were still written to, the text would now read 03:58:55; it must keep the
  // last value shown.
  clock->now += 60;
  engine.RunFrames(100);
  EXPECT_EQ(row->timeRemaining.get()->text, "03:59:55");
}

}  // namespace
}  // namespace game
