/*
 * Moves the engine's process-wide state away from its starting values, calls ResetProcessState and
 * reads the values back. Both tests share the dirtying step: one expects the registered template
 * to be gone after the reset, the other passes Templates::Keep and expects it to stay.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/network.h"
#include "engine/device/quality_settings.h"
#include "engine/input/screen.h"
#include "engine/loop/process_state.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

Template Empty() {
  return {"Empty", [](Scene& scene) -> GameObject& { return scene.CreateGameObject("Empty"); }};
}

// Changes every kind of process-wide state a game leaves behind.
void DirtyEverything() {
  // Both the seed and the position in the sequence move, so the first draw after the reset matches
  // seed 0 only if the stream really restarts.
  Random::InitState(99);
  Random::value();
  Resources::Register("Kept/Thing", Empty());
  Physics::SetLayerName(8, "Car");
  Physics::IgnoreLayerCollision(0, 8);
  Physics::SetGravity({0.f, -1.f, 0.f});
  Screen::SetResolution(320, 200);
  Network::SetReachability(NetworkReachability::NotReachable);
  QualitySettings::SetQualityLevel(0);
  Application::SetTargetFrameRate(30);
  Application::Quit();
  Time::SetTimeScale(0.f);
  PlayerPrefs::SetInt("left", 1);
}

TEST(ProcessState, ResetGivesWhatAFreshProcessHas) {
  RandomStream fresh(0);
  // Read before DirtyEverything sets the level to 0, since the expected level is the one in force
  // until then.
  const int level = QualitySettings::GetQualityLevel();
  DirtyEverything();
  ResetProcessState();
  EXPECT_EQ(Random::value(), fresh.value());
  EXPECT_EQ(Resources::Load("Kept/Thing"), nullptr);
  EXPECT_EQ(LayerMask::NameToLayer("Car"), -1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
  EXPECT_EQ(Physics::gravity().y, -9.81f);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(PlayerPrefs::HasKey("left"));
}

TEST(ProcessState, KeepingTemplatesLeavesThemRegistered) {
  DirtyEverything();
  ResetProcessState(Templates::Keep);
  EXPECT_NE(Resources::Load("Kept/Thing"), nullptr);
  // The width still goes back from 320 to 1280, so Keep spares the templates and not the screen.
  EXPECT_EQ(Screen::width(), 1280);
}

}  // namespace
