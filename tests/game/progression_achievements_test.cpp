// The achievement tiers' rules, the panel's rows and its automatic opening.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "game/common/play_actions.h"
#include "game/progression/achievement_screen.h"
#include "game/progression/achievement_ui_bar.h"
#include "game/progression/achievements_manager.h"
#include "game/progression/utils.h"
#include "game/race_ui/cash_manager.h"

namespace game {
namespace {

using Heard = std::tuple<AchievementName, int, AchievementRewardType>;

// The reward type is left at its default, which the tests below expect to be Coins when a tier's
// events are heard.
AchievementDataModel Tier(AchievementName name, int count, int reward) {
  AchievementDataModel tier;
  tier.NameOfAchievement = name;
  tier.Title = "Racer";
  tier.Description = "Finish races";
  tier.CompletionCount = count;
  tier.RewardAmount = reward;
  return tier;
}

class AchievementsTest : public ::testing::Test {
 protected:
  // Preferences are wiped before and after each test because progress, tier states and the wallet
  // are all stored there. The wallet starts at 1000, so a payout shows as a difference: claiming
  // the first level tier gives 1100.
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(CashManager::hashKeyCash, 1000);
    auto& scene = engine.scenes().active();
    scene.CreateGameObject("CashManager").AddComponent<CashManager>();
    manager = &scene.CreateGameObject("Achievements").AddComponent<AchievementsManager>();
    const auto levels = AchievementName::CompleteLevel;
    const auto flights = AchievementName::FlyCount;
    // CompleteLevel has two tiers in rising order, to show progress carried from one to the next.
    // FlyCount has a single tier, so one claim already completes the whole achievement.
    manager->Achievements = {{levels, {Tier(levels, 10, 100), Tier(levels, 25, 250)}},
                             {flights, {Tier(flights, 2, 40)}}};
    // Both listeners record the full event, so a test can check how often it was raised as well as
    // its name, amount and reward type.
    manager->OnAchievementCompleted.AddListener([this](AchievementName name, int amount, AchievementRewardType type) {
      completed.emplace_back(name, amount, type);
    });
    manager->OnAchievementClaimed.AddListener([this](AchievementName name, int amount, AchievementRewardType type) {
      claimed.emplace_back(name, amount, type);
    });
  }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  // Sends single play actions, as the game does, so progress passes through each value on the way
  // and a tier is announced at the step that fills it.
  void Count(AchievementName name, int times) {
    for (int i = 0; i < times; ++i) CountPlayAction(name);
  }
  // The name must be one of those listed in SetUp, since neither lookup is checked for null. The
  // reference stays with the tier that was current at the call; after a claim, call this again to
  // get the next tier.
  const AchievementDataModel& Working(AchievementName name) const { return *manager->Find(name)->WorkableAchivement(); }
  static int Wallet() { return engine::PlayerPrefs::GetInt(CashManager::hashKeyCash); }

  engine::Engine engine;
  AchievementsManager* manager = nullptr;
  std::vector<Heard> completed, claimed;
};

TEST_F(AchievementsTest, TiersOfTenAndTwentyFiveCountOnFromOneAnother) {
  Count(AchievementName::CompleteLevel, 9);
  EXPECT_TRUE(completed.empty());
  Count(AchievementName::CompleteLevel, 1);
  EXPECT_EQ(completed, (std::vector<Heard>{{AchievementName::CompleteLevel, 100, AchievementRewardType::Coins}}));
  EXPECT_TRUE(manager->AutoActive);
  const AchievementDataModel& ten = Working(AchievementName::CompleteLevel);
  // The storage key joins the achievement's name and the tier's count, so changing a tier's count
  // also changes where its progress is looked up.
  EXPECT_EQ(ten.AchievementPref(), "CompleteLevel_10");
  EXPECT_EQ(ten.State(), AchievementState::Claimable);
  // A tier waiting to be claimed counts nothing more, and says so only once.
  Count(AchievementName::CompleteLevel, 5);
  EXPECT_EQ(ten.CurrentAchievementProgress(), 10);
  EXPECT_EQ(completed.size(), 1u);

  manager->ClaimAchievement(ten);
  EXPECT_EQ(claimed, (std::vector<Heard>{{AchievementName::CompleteLevel, 100, AchievementRewardType::Coins}}));
  EXPECT_EQ(Wallet(), 1100);
  const AchievementDataModel& next = Working(AchievementName::CompleteLevel);
  EXPECT_EQ(next.CompletionCount, 25);
  // The second tier takes over the 10 already earned instead of starting at 0, so the 15 further
  // levels below are enough to reach 25.
  EXPECT_EQ(AchievementUIBar::FormatProgress(next.CurrentAchievementProgress(), next.CompletionCount), "10/25");
  Count(AchievementName::CompleteLevel, 15);
  EXPECT_EQ(next.State(), AchievementState::Claimable);
  // Other achievements were never touched.
  EXPECT_EQ(Working(AchievementName::FlyCount).CurrentAchievementProgress(), 0);
}

TEST_F(AchievementsTest, ClaimingWhatIsNotClaimablePaysNothing) {
  Count(AchievementName::FlyCount, 1);
  const AchievementDataModel& inProgress = Working(AchievementName::FlyCount);
  // With 1 flight of 2 the claim is refused and the state stays None. Only after the second flight
  // does a claim pay 40, once, which leaves 1000 + 40 = 1040 in the wallet.
  manager->ClaimAchievement(inProgress);
  EXPECT_EQ(inProgress.State(), AchievementState::None);
  Count(AchievementName::FlyCount, 1);
  manager->ClaimAchievement(inProgress);
  manager->ClaimAchievement(inProgress);  // a second tap on a claimed tier
  EXPECT_EQ(claimed.size(), 1u);
  EXPECT_EQ(Wallet(), 1040);
}

TEST_F(AchievementsTest, AllTiersClaimedShowsTheLastUntilItIsReset) {
  const AchievementObject& flights = *manager->Find(AchievementName::FlyCount);
  Count(AchievementName::FlyCount, 2);
  manager->ClaimAchievement(Working(AchievementName::FlyCount));
  // Once the only tier is claimed there is nothing left to claim, yet the current tier is still
  // the last one rather than null, so a caller can go on showing it.
  EXPECT_TRUE(flights.isFullyCompleted());
  EXPECT_FALSE(flights.isClaimable());
  EXPECT_EQ(Working(AchievementName::FlyCount).AchievementPref(), "FlyCount_2");
  // Flights after the last claim are not counted: progress stays at 2 and no second completion is
  // announced.
  Count(AchievementName::FlyCount, 3);
  EXPECT_EQ(Working(AchievementName::FlyCount).CurrentAchievementProgress(), 2);
  EXPECT_EQ(completed.size(), 1u);

  // The reset takes effect here because every tier of FlyCount is claimed; it clears both the
  // stored state and the progress, so the tier can be earned again.
  manager->OnAchievementActionReset(AchievementName::FlyCount);
  EXPECT_FALSE(flights.isFullyCompleted());
  EXPECT_EQ(Working(AchievementName::FlyCount).State(), AchievementState::None);
  EXPECT_EQ(Working(AchievementName::FlyCount).CurrentAchievementProgress(), 0);
  // Resetting one that is still being earned changes nothing.
  Count(AchievementName::CompleteLevel, 4);
  manager->OnAchievementActionReset(AchievementName::CompleteLevel);
  EXPECT_EQ(Working(AchievementName::CompleteLevel).CurrentAchievementProgress(), 4);
}

TEST_F(AchievementsTest, ProgressReadsWithTwoDigitsAtLeast) {
  const std::tuple<int, int, const char*> cases[] = {
      {3, 10, "03/10"}, {123, 150, "123/150"}, {0, 5, "00/05"}, {10, 10, "10/10"}};
  for (const auto& [progress, count, text] : cases) EXPECT_EQ(AchievementUIBar::FormatProgress(progress, count), text);
}

TEST_F(AchievementsTest, AStoredStateNoTierHasReadsAsInProgress) {
  // The state is stored as a number under the tier's key with "_State" added. A value outside the
  // known states falls back to None, so the tier can still be earned.
  engine::PlayerPrefs::SetInt("FlyCount_2_State", 7);
  EXPECT_EQ(Working(AchievementName::FlyCount).State(), AchievementState::None);
}

// The panel opens by itself a second after the main menu shows: once on a fresh install, then only when
// a tier has become claimable since it was last shown.
TEST_F(AchievementsTest, ThePanelOpensByItselfOnceAndThenOnlyForANewClaim) {
  auto& scene = engine.scenes().active();
  engine::GameObject& menu = scene.CreateGameObject("allButons");
  engine::GameObject& panel = scene.CreateGameObject("achievementPannel");
  panel.SetActive(false);
  menu.SetActive(false);
  auto& screen = scene.CreateGameObject("AchievementScreen").AddComponent<AchievementScreen>();
  screen.AchievementsPanel = panel;
  screen.menuButtons = menu;
  engine.Frame();
  auto showMenuFor = [&](float seconds) {
    menu.SetActive(true);
    // A frame lasts 0.02 seconds: 0.9 seconds are 45 frames, just short of the one-second wait,
    // and the 10 frames run after them bring the total to 1.1 seconds.
    engine.RunFrames(static_cast<int>(seconds / 0.02f));
  };
  auto closeAll = [&] {
    panel.SetActive(false);
    menu.SetActive(false);
    engine.Frame();
  };

  showMenuFor(0.9f);
  EXPECT_FALSE(panel.activeSelf());
  engine.RunFrames(10);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(Utils::Achievement_FirstTimeLaunch());

  closeAll();
  // Two seconds are twice the wait, so a panel still closed at the end was held back and not
  // merely late.
  showMenuFor(2.f);
  EXPECT_FALSE(panel.activeSelf());

  closeAll();
  // Two flights make the FlyCount tier claimable, which raises AutoActive. The automatic opening
  // uses that flag up, so the same claim cannot open the panel twice.
  Count(AchievementName::FlyCount, 2);
  showMenuFor(2.f);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(manager->AutoActive);

  // Opened by hand, the new claim is seen: the menu coming back does not open the panel again.
  closeAll();
  Count(AchievementName::CompleteLevel, 10);
  panel.SetActive(true);
  // The screen needs a frame with the panel active to notice that it was opened by hand.
  engine.Frame();
  closeAll();
  showMenuFor(2.f);
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace game
