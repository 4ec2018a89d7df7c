/*
 * Dirties static state of the game, the engine's random generator and the haptics counter, calls
 * ResetProcessState once and checks that each of them is back at its start value.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/process_state.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/scene_loader.h"
#include "game/save/constant.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/movements.h"
#include "sdk/haptics/haptics.h"

namespace game {
namespace {

TEST(GameProcessState, ResetClearsFlagsListsEventsAndTheLayersBelow) {
  Constant::isComingFromSplash = true;
  Constant::AI_Noise_Hearing = 3.f;
  Constant::PlacementforAds = "Garage";
  SceneLoader::_SceneName = "Gameplay";
  Movements::Moving = true;
  TobogganGenerator::TotalPath->push_back({0.f, 0.f, 1.f});
  CashManager::onCashUpdate.AddListener([](int) {});
  sdk::Haptics::MediumImpact();
  engine::Random::InitState(7);

  ResetProcessState();

  EXPECT_FALSE(Constant::isComingFromSplash);
  EXPECT_EQ(Constant::AI_Noise_Hearing, 1.f);
  EXPECT_EQ(Constant::PlacementforAds, "");
  EXPECT_EQ(SceneLoader::_SceneName, "");
  EXPECT_FALSE(Movements::Moving);
  // The path list must be emptied but still exist; the assert stops the test before the next line
  // would dereference null.
  ASSERT_NE(TobogganGenerator::TotalPath, nullptr);
  EXPECT_TRUE(TobogganGenerator::TotalPath->empty());
  EXPECT_EQ(CashManager::onCashUpdate.listenerCount(), 0);
  EXPECT_EQ(sdk::Haptics::pulses(), 0);
  // After the reset the shared generator must draw what a new stream of seed 0 draws first, not
  // continue from seed 7.
  engine::RandomStream fresh(0);
  EXPECT_EQ(engine::Random::value(), fresh.value());
}

}  // namespace
}  // namespace game
