/*
 * Registers a recipe for one object that carries the achievements manager, the daily clock and the
 * missions manager, and builds that object later on request. The recipe's name is the only link
 * between the two functions, so registration has to run first: until then the load yields null and
 * the build does nothing.
 */
#include "scenes/progression_managers.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/progression/achievements_manager.h"
#include "game/progression/missions_manager.h"
#include "sdk/daily_rewards/daily_rewards.h"

namespace scenes {
namespace {

constexpr const char* kRecipe = "Managers/Progression";

}  // namespace

void RegisterProgressionManagers(std::shared_ptr<const game::ProgressionContent> content) {
  if (!content) return;
  engine::Resources::Register(kRecipe, {"Progression", [content](engine::Scene& scene) -> engine::GameObject& {
                                          engine::GameObject& object = scene.CreateGameObject("Progression");
                                          object.AddComponent<game::AchievementsManager>().Achievements =
                                              content->achievements;
                                          auto& daily = object.AddComponent<sdk::DailyRewards>();
                                          auto& missions = object.AddComponent<game::MissionsManager>();
                                          missions.missionStructs = content->missionSets;
                                          // The clock is added before the missions manager so that
                                          // this reference can be set as soon as the manager
                                          // exists.
                                          missions.dailyRewards = daily;
                                          return object;
                                        }});
}

void BuildProgressionManagers(engine::Scene& scene) {
  // One living instance is enough to stop the build: the recipe makes both managers on one object,
  // so a second run would duplicate whichever is there.
  if (game::AchievementsManager::Instance || game::MissionsManager::Instance) return;
  if (const std::shared_ptr<const engine::Template> recipe = engine::Resources::Load(kRecipe)) recipe->build(scene);
}

}  // namespace scenes
