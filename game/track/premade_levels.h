#pragma once
// The hand-laid slides of the first levels, registered as templates "Levels/" + name. Each level root
// holds its finish anchor and then its modules, joined upward from the anchor exactly as the run-time
// builder joins a generated level.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/common/module_spot.h"
#include "game/track/module_templates.h"
#include "game/track/toboggan_module.h"

namespace game {

struct PremadeSpot {
  int module = 0;  // index into the level's modules
  ModuleSpot spot;
};

struct PremadeLevel {
  std::string name;
  std::string finish = "Finish_1";
  // Build order: the module next to the finish first, the start module last.
  std::vector<std::string> modules;
  std::vector<PremadeSpot> spots;
};

struct PremadeLevels {
  static constexpr std::string_view kFolder = "Levels/";
  std::vector<PremadeLevel> levels;
};

struct BuiltLevel {
  engine::GameObject* root = nullptr;
  // The slide's modules from the finish up, the anchor not among them.
  std::vector<TobogganModule*> modules;
};

// Names that match no template place nothing; the chain carries on from the module before.
BuiltLevel BuildPremadeLevel(engine::Scene& scene, const PremadeLevel& level, const ModuleTemplates& templates);

void RegisterPremadeLevels(const PremadeLevels& premade, const ModuleTemplates& templates);

}  // namespace game
