/*
 * Runs the upgrade manager against a stored wallet and checks what each purchase, advertisement
 * and wing reward leaves in the player preferences and on the screen. The first tests cover the
 * pure step and cost functions; the others build a GarageScreen on an empty store, set a balance
 * or a wing fill, and then act. The stored counter is the number of the next purchase, so it reads
 * 1 before anything is bought.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/garage/garage_manager.h"
#include "game/garage/upgrade_manager.h"
#include "game/save/player_pref.h"
#include "garage_screen.h"

namespace game {
namespace {

using garage_test::GarageScreen;
using garage_test::ScriptedAds;

struct StepCase {
  int n;
  float speed, handling, flight;
};

TEST(UpgradeSteps, BonusOfEachPurchaseDiminishesByItsOwnRule) {
  // The three upgrades shrink at different rates: the second flight purchase already adds only
  // 0.8, while speed and handling still add 1.0. Row 0 shows that a counter below the first
  // purchase gets the full step, and row 200 that the step is still 0.1 far out.
  const std::vector<StepCase> table{{1, 1.0f, 1.0f, 1.0f},  {2, 1.0f, 1.0f, 0.8f},  {3, 0.8f, 0.7f, 0.6f},
                                    {4, 0.7f, 0.5f, 0.5f},  {5, 0.6f, 0.4f, 0.4f},  {6, 0.6f, 0.3f, 0.4f},
                                    {7, 0.5f, 0.3f, 0.3f},  {8, 0.5f, 0.2f, 0.3f},  {9, 0.4f, 0.2f, 0.3f},
                                    {10, 0.4f, 0.2f, 0.2f}, {12, 0.3f, 0.2f, 0.2f}, {17, 0.2f, 0.1f, 0.2f},
                                    {0, 1.0f, 1.0f, 1.0f},  {200, 0.1f, 0.1f, 0.1f}};
  for (const StepCase& c : table) {
    EXPECT_FLOAT_EQ(UpgradeManager::CalculateSpeedIncrement(c.n), c.speed) << "n = " << c.n;
    EXPECT_FLOAT_EQ(UpgradeManager::CalculateHandlingIncrement(c.n), c.handling) << "n = " << c.n;
    EXPECT_FLOAT_EQ(UpgradeManager::CalculateFlyingIncrement(c.n), c.flight) << "n = " << c.n;
  }
}

TEST(UpgradeSteps, EachCostIsThirtyPercentMoreWithTheFractionDropped) {
  // Each price is worked out from the one before, already cut to a whole number: 65 gives 84.5 and
  // so 84, which gives 109.2 and so 109. Working from 50 in one go would drift away, with 142 and
  // not 141 for the fifth purchase.
  const std::vector<float> expected{50, 65, 84, 109, 141, 183, 237, 308, 400, 520, 676, 878};
  float cost = expected.front();
  for (size_t i = 1; i < expected.size(); ++i) {
    cost = UpgradeManager::NextCost(cost);
    EXPECT_FLOAT_EQ(cost, expected[i]) << "purchase " << i + 1;
  }
}

class UpgradeTest : public ::testing::Test {
 protected:
  // The preferences are shared by all tests in the process, so they are emptied on both sides of
  // each one. The screen is built in the test body, after this, and so starts as a first visit.
  void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  static std::string Label(const HUD::Label& label) { return label.get()->text; }

  engine::Engine engine;
};

TEST_F(UpgradeTest, FirstVisitShowsFiftyForEachAndEveryFirstPurchaseAddsOne) {
  GarageScreen screen(engine);
  GarageScreen::SetBalance(1000);
  EXPECT_EQ(Label(screen.hud->speedButtonCashText), "50");
  EXPECT_EQ(Label(screen.hud->handlingButtonCashText), "50");
  EXPECT_EQ(Label(screen.hud->flightButtonCashText), "50");
  EXPECT_EQ(PlayerPref::GetCountForSpeed("CarType1"), 1);

  screen.upgrades->SpeedUpgrade();
  screen.upgrades->HandlerUpgrade();
  screen.upgrades->FlightUpgrade();
  // The first step of each upgrade is 1.0, added to a stored value of 0.
  EXPECT_FLOAT_EQ(PlayerPref::GetCarSpeed("CarType1"), 1.f);
  EXPECT_FLOAT_EQ(PlayerPref::GetCarHandling("CarType1"), 1.f);
  EXPECT_FLOAT_EQ(PlayerPref::GetCarFlyTimer("CarType1"), 1.f);
  // Three first purchases at 50 each: 1000 - 150 = 850.
  EXPECT_EQ(GarageScreen::Balance(), 850);
  EXPECT_EQ(Label(screen.hud->speedButtonCashText), "65");
  EXPECT_EQ(screen.EffectsPlayed(), 3);
}

// What a player with 10,000 in the wallet stores with one tap of the speed upgrade.
TEST_F(UpgradeTest, SpeedTapStoresTheNextCounterAndCostAndTheCharge) {
  GarageScreen screen(engine);
  GarageScreen::SetBalance(10000);
  // Goes through the button, so the binding of the click to the upgrade is tested as well.
  screen.hud->speedButton.get()->onClick.Invoke();
  // The literal keys pin the stored format; reading through PlayerPref would not notice a renamed
  // key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CarType1_counter"), 2);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("CarType1_Cash"), 65.f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalCash"), 9950);
}

TEST_F(UpgradeTest, ExactBalancePaysAndOneShortOffersTheAdInstead) {
  GarageScreen screen(engine);
  GarageScreen::SetBalance(50);
  screen.upgrades->SpeedUpgrade();
  // A balance equal to the cost is enough, and it may fall to 0.
  EXPECT_EQ(GarageScreen::Balance(), 0);
  EXPECT_EQ(PlayerPref::GetCountForSpeed("CarType1"), 2);

  // 65 due, 64 held: without an ad back end nothing happens.
  GarageScreen::SetBalance(64);
  screen.upgrades->SpeedUpgrade();
  EXPECT_EQ(PlayerPref::GetCountForSpeed("CarType1"), 2);
  EXPECT_EQ(GarageScreen::Balance(), 64);

  // Added only now, so the same tap with the same 64 in the wallet can be compared without and
  // with an ad back end.
  auto& ads = engine.scenes().active().CreateGameObject("Ads").AddComponent<ScriptedAds>();
  // The effect of the paid purchase may still be playing, so only the change in the count tells
  // whether the advertisement started another.
  const int effectsBefore = screen.EffectsPlayed();
  screen.upgrades->SpeedUpgrade();
  EXPECT_EQ(ads.placements, std::vector<std::string>{"MenuUpgrade_Speed"});
  // The advertisement stands in for the price: counter and bonus advance as for a purchase (1.0 +
  // 1.0 = 2.0), but the balance stays and no cash effect plays.
  EXPECT_EQ(PlayerPref::GetCountForSpeed("CarType1"), 3);
  EXPECT_FLOAT_EQ(PlayerPref::GetCarSpeed("CarType1"), 2.f);
  EXPECT_EQ(GarageScreen::Balance(), 64);
  EXPECT_EQ(screen.EffectsPlayed(), effectsBefore);
  EXPECT_EQ(ads.reloads, 1);
}

TEST_F(UpgradeTest, AnAdThatIsNotShownChangesNothingAndSaysSo) {
  GarageScreen screen(engine);
  Toast& toast = screen.AddToast();
  GarageScreen::SetBalance(0);
  auto& ads = engine.scenes().active().CreateGameObject("Ads").AddComponent<ScriptedAds>();
  ads.answer = ScriptedAds::Answer::NotShown;
  screen.upgrades->FlightUpgrade();
  // Still the counter of the first purchase, so the refused advertisement gave no upgrade.
  EXPECT_EQ(PlayerPref::GetCountForFlyTimer("CarType1"), 1);
  EXPECT_EQ(toast.toast_Text.get()->text, "Ad Not Available!");
}

TEST_F(UpgradeTest, CapFiveAllowsFourPurchasesThenLocksBothSpeedButtons) {
  GarageScreen screen(engine, 5.f);
  Toast& toast = screen.AddToast();
  // The four purchases cost 50 + 65 + 84 + 109 = 308, so it is the cap and not the wallet that
  // ends them.
  GarageScreen::SetBalance(100000);
  for (int purchase = 1; purchase <= 4; ++purchase) {
    EXPECT_TRUE(screen.hud->speedButton.get()->interactable) << "before purchase " << purchase;
    screen.upgrades->SpeedUpgrade();
    EXPECT_EQ(PlayerPref::GetCountForSpeed("CarType1"), purchase + 1);
  }
  EXPECT_FALSE(screen.hud->speedButton.get()->interactable);
  EXPECT_FALSE(screen.hud->speedButtonTutorial.get()->interactable);
  // Handling has the same cap but its own counter, still at 1, so its button stays open.
  EXPECT_TRUE(screen.hud->handlerButton.get()->interactable);
  const int balance = GarageScreen::Balance();
  // A direct call passes by the locked button, which shows that the manager checks the cap itself
  // and takes no money.
  screen.upgrades->SpeedUpgrade();
  EXPECT_EQ(toast.toast_Text.get()->text, "MAXIMUM UPGRADED!");
  EXPECT_EQ(PlayerPref::GetCountForSpeed("CarType1"), 5);
  EXPECT_EQ(GarageScreen::Balance(), balance);
}

TEST_F(UpgradeTest, UpgradesBelongToTheCarTheyWereBoughtFor) {
  GarageScreen screen(engine);
  GarageScreen::SetBalance(1000);
  screen.upgrades->SpeedUpgrade();
  // Purchasing also puts the car in hand, since the next upgrade lands on it, and this call does
  // not charge the wallet.
  GarageManager::Instance().PurchaseCar("CarType2");
  screen.upgrades->SpeedUpgrade();
  EXPECT_EQ(PlayerPref::GetCountForSpeed("CarType1"), 2);
  EXPECT_EQ(PlayerPref::GetCountForSpeed("CarType2"), 2);
  // The second car's first price was seeded at 50 by the tap itself.
  EXPECT_EQ(GarageScreen::Balance(), 1000 - 50 - 50);
}

// The meter rises by 0.15 over a second of frames; the stored fill decides when a wing is earned.
class WingMeterTest : public UpgradeTest {
 protected:
  void Complete(GarageScreen& screen) {
    // Starts one run of the meter as after a finished race; the frames must outlast the fill, or
    // the checks would read a half-finished bar.
    screen.upgrades->StartCoroutine(screen.upgrades->WingFillRoutine());
    engine.RunFrames(80);
  }
};

TEST_F(WingMeterTest, APointNineBarFillsGrantsAndFitsTheNextWingAndRestarts) {
  GarageScreen screen(engine);
  // 0.9 + 0.15 passes 1, so the wing is granted; the surplus of 0.05 is dropped and the bar starts
  // again at 0.
  PlayerPref::SetWingFillReach(0.9f);
  Complete(screen);
  EXPECT_FLOAT_EQ(PlayerPref::WingFillReach(), 0.f);
  EXPECT_TRUE(GarageManager::AddonPurchased("CarType1", "wings_type2"));
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "wings_type2", "Wings"));
  // The reach moved from its default 1, wings_type2, to 2, wings_type3, the next target.
  EXPECT_EQ(PlayerPref::WingReach(), 2);
  EXPECT_TRUE(screen.hud->claimWing.get()->interactable);
  // The label keeps showing the full bar although the stored fill is already 0.
  EXPECT_EQ(screen.hud->wingFillPercentage.get()->text, "100%");
}

TEST_F(WingMeterTest, APointEightFiveBarMayStopShortAndGrantsOnTheNextCompletion) {
  GarageScreen screen(engine);
  PlayerPref::SetWingFillReach(0.85f);
  Complete(screen);
  // 0.85 + 0.15 is 1 on paper, but the fill is summed in floats frame by frame and may end just
  // below it. Both outcomes are accepted, and after a near miss the second run must grant the
  // wing.
  const bool grantedAtOnce = GarageManager::AddonPurchased("CarType1", "wings_type2");
  if (!grantedAtOnce) {
    EXPECT_LT(PlayerPref::WingFillReach(), 1.f);
    EXPECT_GT(PlayerPref::WingFillReach(), 0.99f);
    EXPECT_FALSE(screen.hud->claimWing.get()->interactable);
    Complete(screen);
  }
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "wings_type2", "Wings"));
  EXPECT_FLOAT_EQ(PlayerPref::WingFillReach(), 0.f);
}

TEST_F(WingMeterTest, TheLastWingStaysTheTargetOnceReached) {
  GarageScreen screen(engine);
  // Index 2 is the last of the three wings, so an advance to 3 would point past the list.
  PlayerPref::SetWingReach(2);
  PlayerPref::SetWingFillReach(0.9f);
  Complete(screen);
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "wings_type3", "Wings"));
  EXPECT_EQ(PlayerPref::WingReach(), 2);
  PlayerPref::SetWingFillReach(0.3f);
  Complete(screen);
  // The bar goes on filling with no wing left to advance to: 0.3 + 0.15 = 0.45, with a tolerance
  // for the summed frames.
  EXPECT_NEAR(PlayerPref::WingFillReach(), 0.45f, 1e-4f);
  EXPECT_EQ(screen.hud->wingFillPercentage.get()->text, "45%");
}

}  // namespace
}  // namespace game
