/*
 * Builds a hand-laid slide by instantiating its finish anchor and joining the listed modules one
 * after another, each to the last one placed. Props are added to a module as soon as it stands,
 * and the track pieces are filled in once the chain is complete. Registration wraps the same build
 * in a template per level.
 */
#include "game/track/premade_levels.h"

#include "game/track/module_builder.h"
#include "game/track/module_joining.h"
#include "game/vehicle/track_pieces.h"

namespace game {

BuiltLevel BuildPremadeLevel(engine::Scene& scene, const PremadeLevel& level, const ModuleTemplates& templates) {
  engine::GameObject& root = scene.CreateGameObject(level.name);
  BuiltLevel built{&root, {}};
  std::shared_ptr<const engine::Template> finish = templates.Find(level.finish);
  if (!finish && !templates.endPoints().empty()) finish = templates.endPoints().front();
  // With no finish at all there is nothing to join to; the caller still gets a valid root, with no
  // modules under it.
  if (!finish) return built;

  const TobogganModule* actual = engine::Instantiate(*finish, &root.transform()).GetComponent<TobogganModule>();
  for (size_t i = 0; i < level.modules.size() && actual; ++i) {
    const std::shared_ptr<const engine::Template> type = templates.Find(level.modules[i]);
    const std::shared_ptr<const ModuleShape> shape = templates.Shape(level.modules[i]);
    // Leaves actual alone, so the next module joins the last one placed. The index still advances,
    // so spots keep matching positions in level.modules.
    if (!type || !shape) continue;
    engine::GameObject& module = JoinModule(*actual, *type, root.transform());
    for (const PremadeSpot& spot : level.spots) {
      if (spot.module == static_cast<int>(i)) AddSpot(module, shape->Place(spot.spot));
    }
    actual = module.GetComponent<TobogganModule>();
    built.modules.push_back(module.GetComponent<TobogganModule>());
  }
  TrackPieces::FillSpots(root);
  return built;
}

void RegisterPremadeLevels(const PremadeLevels& premade, const ModuleTemplates& templates) {
  for (const PremadeLevel& level : premade.levels) {
    // The level and the templates are captured by value, since the build function may run after
    // both arguments are gone.
    engine::Resources::Register(std::string(PremadeLevels::kFolder) + level.name,
                                {level.name, [level, templates](engine::Scene& scene) -> engine::GameObject& {
                                   return *BuildPremadeLevel(scene, level, templates).root;
                                 }});
  }
}

}  // namespace game
