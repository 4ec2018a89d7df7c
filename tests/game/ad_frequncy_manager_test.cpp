/*
 * Moves the game clock past an ad's close and checks that ads stay refused until the cooldown has
 * run out.
 */
#include "game/common/ad_frequncy_manager.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/loop/engine.h"

namespace game {
namespace {

// Runs the clock to `seconds` of game time.
void RunTo(engine::Engine& engine, double seconds) {
  // The last step is shortened to land on the target, and the 1e-9 keeps rounding from adding a
  // nearly empty frame.
  while (engine.clock().time + 1e-9 < seconds)
    engine.Frame(static_cast<float>(std::min(0.1, seconds - engine.clock().time)));
}

TEST(AdFrequncyManager, CooldownCountsFromTheLastClose) {
  struct Case {
    float cooldown;
    double at;
    bool can;
  };
  // The limit is inclusive: closed at 100 with 6 s, 105.9 refuses and 106.0 allows.
  const Case cases[] = {{6.f, 105.9, false}, {6.f, 106.0, true}, {10.f, 109.9, false}, {10.f, 110.0, true}};
  for (const Case& c : cases) {
    engine::Engine engine;
    AdFrequncyManager::COOLDOWN_DURATION = c.cooldown;
    AdFrequncyManager::Init();
    EXPECT_TRUE(AdFrequncyManager::CanShowAd()) << "straight after start-up";
    RunTo(engine, 100.0);
    AdFrequncyManager::OnAdClosed();
    RunTo(engine, c.at);
    EXPECT_EQ(AdFrequncyManager::CanShowAd(), c.can) << c.cooldown << " at " << c.at;
  }
  // Static, so a changed value would carry over into later tests.
  AdFrequncyManager::COOLDOWN_DURATION = 6.f;
}

}  // namespace
}  // namespace game
