// The garage's play buttons take the player straight into the scene the stored level races in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/common/scene_name.h"
#include "game/save/player_pref.h"
#include "game/track/levels_data.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scenes.h"

namespace game {
namespace {

struct PlayCase {
  int levelNumber;
  const char* scene;
};

class GaragePlayTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(GaragePlayTest, PlayLoadsTheSceneOfTheStoredLevel) {
  const PlayCase& c = GetParam();
  engine::PlayerPrefs::DeleteAll();
  auto levels = std::make_shared<LevelsData>();
  levels->Levels = {{.levelName = "a", .sceneName = SceneName::VelomarRacing_New, .trackData = {}},
                    {.levelName = "b", .sceneName = SceneName::GameplyCity, .trackData = {}},
                    {.levelName = "c", .sceneName = SceneName::NeonGamplay, .trackData = {}}};
  engine::Engine engine;
  scenes::RegisterMenuScenes(engine.scenes(), levels, nullptr);
  // Marker scenes stand in for the race: whichever is active first is the one the button loaded.
  for (std::string_view name : scenes::kGameplaySceneNames) {
    engine.scenes().Register(std::string(name), [](engine::Scene& scene) { scene.CreateGameObject("Race"); });
  }
  PlayerPref::SetLevelNumber(c.levelNumber);
  // The upgrade screen's race button and the main menu's play button.
  for (const char* name : {"tapToContinue", "tapToPlay"}) {
    engine.scenes().LoadScene(std::string(ToString(SceneName::Garage)));
    engine.Frame();
    engine::Button* play = nullptr;
    for (const auto& object : engine.scenes().active().objects()) {
      if (object->name() == name) play = object->GetComponent<engine::Button>();
    }
    ASSERT_NE(play, nullptr) << name;
    play->onClick.Invoke();
    engine.Frame();
    EXPECT_EQ(engine.scenes().active().name(), c.scene) << name;
  }
  engine::PlayerPrefs::DeleteAll();
}

// A level number outside the catalogue races in the default gameplay scene.
INSTANTIATE_TEST_SUITE_P(Garage, GaragePlayTest,
                         ::testing::Values(PlayCase{0, "VelomarRacing_New"}, PlayCase{1, "GameplyCity"},
                                           PlayCase{2, "NeonGamplay"}, PlayCase{7, "VelomarRacing_New"}));

}  // namespace
}  // namespace game
