/*
 * Checks the player's cash balance, the event that announces changes and the label that displays
 * it. CashManager keeps the balance in PlayerPrefs, so tests set it by writing the key, and the
 * fixture collects each announced value in a list. Some credits are deliberately silent, so many
 * tests compare both the balance and that list. The label tests reuse the fixture and follow the
 * text as the label is shown and hidden.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/cash_text.h"

namespace game {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    // Subscribed before any wallet exists, so an announcement made during creation is heard too.
    listener = CashManager::onCashUpdate.AddListener([this](int cash) { heard.push_back(cash); });
  }
  void TearDown() override {
    // The event is static and the callback captures this fixture, so leaving it subscribed would
    // let a later announcement write into a destroyed object.
    CashManager::onCashUpdate.RemoveListener(listener);
    engine::PlayerPrefs::DeleteAll();
  }

  CashManager& CreateWallet(const char* name = "CashManager") {
    return engine.scenes().active().CreateGameObject(name).AddComponent<CashManager>();
  }
  // A wallet over a balance that is already stored, with what its creation said forgotten.
  CashManager& WalletWith(int balance) {
    // Must come before creation, because a wallet that finds nothing stored starts at 100.
    engine::PlayerPrefs::SetInt(CashManager::hashKeyCash, balance);
    CashManager& wallet = CreateWallet();
    heard.clear();
    return wallet;
  }

  engine::Engine engine;
  engine::ListenerId listener = 0;
  // Announced balances in order; comparing the whole vector checks how many there were as well as
  // their values.
  std::vector<int> heard;
};

TEST_F(WalletTest, FirstRunStartsWithHundredAndTellsListeners) {
  CashManager& wallet = CreateWallet();
  EXPECT_EQ(wallet.GetTotalCash(), 100);
  EXPECT_EQ(heard, std::vector<int>{100});
  EXPECT_EQ(CashManager::instance, &wallet);
}

TEST_F(WalletTest, StoredBalanceIsKeptSilentlyOnLaterRuns) {
  // A stored 0 is a real balance and must not be mistaken for a first run, which would give 100.
  engine::PlayerPrefs::SetInt(CashManager::hashKeyCash, 0);
  CashManager& wallet = CreateWallet();
  EXPECT_EQ(wallet.GetTotalCash(), 0);
  EXPECT_TRUE(heard.empty());
}

TEST_F(WalletTest, ExactBalanceCanBeSpentToZero) {
  CashManager& wallet = WalletWith(250);
  EXPECT_TRUE(wallet.CanConsumeCash(250));
  EXPECT_FALSE(wallet.CanConsumeCash(251));
  wallet.ConsumeCash(250);
  EXPECT_EQ(wallet.GetTotalCash(), 0);
  EXPECT_EQ(heard, std::vector<int>{0});
}

TEST_F(WalletTest, RefusedSpendChangesNothingAndStaysSilent) {
  CashManager& wallet = WalletWith(249);
  // One short of the price: the spend is refused whole, with no partial deduction.
  wallet.ConsumeCash(250);
  EXPECT_EQ(wallet.GetTotalCash(), 249);
  EXPECT_TRUE(heard.empty());
}

TEST_F(WalletTest, AddCashNotifiesEvenWhenNothingIsAdded) {
  struct Case {
    int add;
    int expected;
  };
  CashManager& wallet = WalletWith(40);
  // Negative amounts are ignored, so -15 leaves 40, yet each call still announces the balance
  // once.
  for (const Case& c : {Case{0, 40}, Case{-15, 40}, Case{1, 41}, Case{60, 100}}) {
    // Writing the key behind the wallet's back works because it reads the stored balance instead
    // of a copy of its own.
    engine::PlayerPrefs::SetInt(CashManager::hashKeyCash, 40);
    heard.clear();
    wallet.AddCash(c.add);
    EXPECT_EQ(wallet.GetTotalCash(), c.expected) << "add " << c.add;
    EXPECT_EQ(heard, std::vector<int>{c.expected}) << "add " << c.add;
  }
}

TEST_F(WalletTest, UpdateTotalCashCreditsAnyAmountWithoutEvent) {
  CashManager& wallet = WalletWith(40);
  wallet.UpdateTotalCash(500);
  // Unlike AddCash, this accepts a negative amount: 40 + 500 - 100 = 440.
  wallet.UpdateTotalCash(-100);
  EXPECT_EQ(wallet.GetTotalCash(), 440);
  EXPECT_TRUE(heard.empty());
  // Announces the current balance without changing it, which makes the earlier silent credits
  // known.
  wallet.CallOnCashUpdate();
  EXPECT_EQ(heard, std::vector<int>{440});
  EXPECT_EQ(wallet.GetTotalCash(), 440);
}

TEST_F(WalletTest, CreditsStopAtTheTopOfTheRangeInsteadOfWrapping) {
  CashManager& wallet = WalletWith(kMax - 10);
  // The plain sum would pass the int limit by 90, and signed overflow is undefined, so the balance
  // must stop at kMax.
  wallet.AddCash(100);
  EXPECT_EQ(wallet.GetTotalCash(), kMax);
  EXPECT_EQ(heard, std::vector<int>{kMax});
  wallet.UpdateTotalCash(kMax);
  EXPECT_EQ(wallet.GetTotalCash(), kMax);
  // A negative price is a credit too.
  wallet.ConsumeCash(-5);
  EXPECT_EQ(wallet.GetTotalCash(), kMax);
}

TEST_F(WalletTest, SecondWalletDestroysItselfAndLeavesTheFirstAlone) {
  CashManager& first = WalletWith(300);
  // Watched through a Ref, which reads false after the frame in which the duplicate is gone.
  engine::Ref<engine::GameObject> second = CreateWallet("CashManager (new scene)").gameObject();
  engine.Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(CashManager::instance, &first);
  EXPECT_EQ(first.GetTotalCash(), 300);
  EXPECT_TRUE(heard.empty());
  // The single 301 shows that the first wallet still works and that the duplicate added no
  // announcement.
  first.AddCash(1);
  EXPECT_EQ(heard, std::vector<int>{301});
}

TEST_F(WalletTest, InstanceCreatesAWalletWhenNoneExistsEvenDuringASceneBuild) {
  engine::Scene& scene = engine.scenes().active();
  scene.BeginBuild();
  CashManager* wallet = CashManager::Instance();
  ASSERT_NE(wallet, nullptr);
  // A second call during the open build must return the same wallet and not create another.
  EXPECT_EQ(CashManager::Instance(), wallet);
  scene.EndBuild();
  EXPECT_EQ(CashManager::instance, wallet);
  EXPECT_EQ(wallet->GetTotalCash(), 100);
}

class CashTextTest : public WalletTest {
 protected:
  CashText& CreateLabel() {
    engine::GameObject& object = engine.scenes().active().CreateGameObject("Wallet");
    // The label stays inactive until its text widget is attached, so it can display the balance
    // the moment it is enabled.
    object.SetActive(false);
    auto& label = object.AddComponent<CashText>();
    label.cashText = object.AddComponent<engine::Text>();
    object.SetActive(true);
    return label;
  }
  static std::string Shown(const CashText& label) { return label.cashText.get()->text; }
};

TEST_F(CashTextTest, FollowsNotifiedChangesButNotSilentCredits) {
  CashManager& wallet = WalletWith(1500);
  CashText& label = CreateLabel();
  EXPECT_EQ(Shown(label), "1500");
  wallet.ConsumeCash(500);
  EXPECT_EQ(Shown(label), "1000");
  // The balance becomes 1234 silently, so the label keeps 1000 until it is enabled again and
  // rereads it.
  wallet.UpdateTotalCash(234);
  EXPECT_EQ(Shown(label), "1000");
  label.gameObject().SetActive(false);
  label.gameObject().SetActive(true);
  EXPECT_EQ(Shown(label), "1234");
}

TEST_F(CashTextTest, HiddenLabelStopsListening) {
  CashManager& wallet = WalletWith(10);
  CashText& label = CreateLabel();
  // Taken relative to the current count because the fixture's own listener is on the same event.
  const int listening = CashManager::onCashUpdate.listenerCount();
  label.gameObject().SetActive(false);
  EXPECT_EQ(CashManager::onCashUpdate.listenerCount(), listening - 1);
  // The balance is now 15, but the hidden label still holds the 10 it showed last.
  wallet.AddCash(5);
  EXPECT_EQ(Shown(label), "10");
}

TEST_F(CashTextTest, StorePanelOpensAndMissingWidgetsAreSkipped) {
  WalletWith(10);
  engine::GameObject& panel = engine.scenes().active().CreateGameObject("CashStore");
  panel.SetActive(false);
  auto& bare = engine.scenes().active().CreateGameObject("BareWallet").AddComponent<CashText>();
  // With neither text nor panel attached, both calls must do nothing; once a panel is assigned,
  // the same call opens it.
  bare.ShowText(0);
  bare.ShowCashToPanel();
  bare.cashStorePanel = panel;
  bare.ShowCashToPanel();
  EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace game
