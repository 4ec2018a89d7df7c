/*
 * Builds one level in its own engine by storing the level number, loading the scene and running
 * frames until the race path is complete. It then collects the modules, finish anchor and car
 * positions from the live scene. The log sink, the stored level number and the builder's path are
 * shared by the whole process, so levels should be built and inspected one at a time.
 */
#include "app/headless_level.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/common/scene_name.h"
#include "game/save/player_pref.h"
#include "game/track/level_data.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/movements.h"
#include "scenes/gameplay_scene.h"

namespace app {
namespace {

// A premade level arrives a frame after the builder starts; a few more frames cover a scene switch.
constexpr int kMaxFrames = 20;

// The closing point must appear three times in a row: a path ending A, B, B is still unfinished,
// while A, B, B, B is complete.
bool PathComplete(const std::vector<engine::Vector3>& path) {
  const size_t n = path.size();
  return n >= 3 && path[n - 1] == path[n - 2] && path[n - 2] == path[n - 3];
}

// Destroyed objects can still be in the scene's list, so they are skipped. The scene keeps
// ownership of the returned pointers.
template <class T>
std::vector<T*> Components(engine::Scene& scene) {
  std::vector<T*> found;
  for (const auto& object : scene.objects()) {
    if (object->isDestroyed()) continue;
    for (T* component : object->GetComponents<T>()) found.push_back(component);
  }
  return found;
}

}  // namespace

HeadlessLevel::HeadlessLevel(const scenes::GameContent& content, int levelNumber)
    : premade_(levelNumber < game::LevelsData::kPremadeLevelCount) {
  // Installed before the scene loads, so messages from the build are caught. The sink holds
  // `this`, which is why the destructor has to remove it.
  engine::Logger::SetSink([this](engine::LogLevel level, std::string_view line) {
    if (line.find("could not be found in Resources folder.") != std::string_view::npos) fellBack_ = true;
    if (level == engine::LogLevel::Error) errors_.emplace_back(line);
  });
  // The level number reaches the scene through the stored preference, so it is set before loading.
  game::PlayerPref::SetLevelNumber(levelNumber);
  scenes::RegisterGameplayScenes(engine_.scenes(), content);
  const game::LevelsData::Level* entry = content.levels->GetLevelTackData(levelNumber);
  const game::SceneName scene = entry ? entry->sceneName : game::SceneName::VelomarRacing_New;
  // Every build makes a new list, so a path left by an earlier level is never taken for this one's.
  const std::shared_ptr<const std::vector<engine::Vector3>> earlier = game::TobogganGenerator::TotalPath;
  engine_.scenes().LoadScene(game::ToString(scene));
  ready_ = engine_.RunUntil(
      [&earlier] {
        const auto& path = game::TobogganGenerator::TotalPath;
        return path != earlier && PathComplete(*path);
      },
      kMaxFrames);
  // Without a finished path the lists stay empty, and path() still returns a valid empty list.
  if (ready_) Inspect();
}

// Removes the sink before the members go, so lines logged while the engine shuts down cannot reach
// a dead `errors_`.
HeadlessLevel::~HeadlessLevel() { engine::Logger::SetSink({}); }

float HeadlessLevel::pathLength() const {
  float length = 0.f;
  for (size_t i = 1; i < path_->size(); ++i) length += engine::Vector::Distance((*path_)[i - 1], (*path_)[i]);
  return length;
}

// Takes a shared hold on the finished path, then gathers raw pointers that stay valid only as long
// as the scene's objects do.
void HeadlessLevel::Inspect() {
  path_ = game::TobogganGenerator::TotalPath;
  engine::Scene& scene = engine::SceneManager::GetActiveScene();

  // A scene with LevelData lists its own modules; otherwise they are read from the children of the
  // builder's parent object.
  if (const std::vector<game::LevelData*> levels = Components<game::LevelData>(scene); !levels.empty()) {
    for (const auto& module : levels.front()->tobogganModule) {
      if (module) modules_.push_back(module.get());
    }
  } else if (const game::TobogganGenerator* builder = game::TobogganGenerator::instance) {
    if (const engine::GameObject* parent = builder->levelParent.get()) {
      for (const engine::Transform* child : parent->transform().children()) {
        if (auto* module = child->gameObject().GetComponent<game::TobogganModule>()) modules_.push_back(module);
      }
    }
  }

  float nearest = std::numeric_limits<float>::infinity();
  for (game::TobogganModule* module : Components<game::TobogganModule>(scene)) {
    const engine::GameObject* joint = module->endLink.get();
    // Only a module with both an end joint and a "Pool" child can be the finish.
    if (!joint || !module->transform().Find("Pool") || path_->empty()) continue;
    const float distance = engine::Vector::Distance(joint->transform().position(), path_->back());
    if (distance < nearest) {
      nearest = distance;
      finish_ = module;
    }
  }

  for (const game::Movements* car : Components<game::Movements>(scene)) {
    spawns_.push_back({car->posOnPath, car->CompareTag("Player")});
  }
}

}  // namespace app
