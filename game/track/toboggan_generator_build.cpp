// The generated build, the run-time joining and the race path's assembly.
#include <cstring>
#include <unordered_set>

#include "engine/core/log.h"
#include "game/save/player_pref.h"
#include "game/track/module_joining.h"
#include "game/track/path_optimizer.h"
#include "game/track/toboggan_generator.h"
#include "game/track/track_generator.h"

namespace game {

using engine::GameObject;
using engine::Logger;

// Joins modules upwards from the given one, places the cars and closes the path. The module list
// follows the saved level number; levelNo only names the parent object.
void TobogganGenerator::FetchDataFromScriptable(GameObject& module, int levelNo) {
  GameObject& parent = engine::CreateGameObject("Level-" + std::to_string(levelNo), &transform());
  levelParent = parent;
  const std::vector<TrackType> records = RecordsToBuild(PlayerPref::LevelNumber());
  GameObject* actual = &module;
  for (size_t i = 0; i + 1 < records.size(); ++i) {
    const std::string_view kind = ToString(records[i]);
    for (const TemplateRef& type : types) {
      if (!type || type->name != kind) continue;
      if (GameObject* joined = InstantiateLevelOnStart(*actual, *type, parent.transform())) actual = joined;
    }
  }
  // The last record stands for the start module, whatever kind it names.
  if (startModule) {
    if (GameObject* start = InstantiateLevelOnStart(*actual, *startModule, parent.transform())) startPatch = *start;
  } else {
    Logger::LogError("No start module to finish the slide with");
  }
  // The order matters: SetPlayerCar may replace playerPrefab, the player moves on the
  // spawnPosPercent that the AI cars start from, and CloseTotalPath replaces the path that both
  // were placed on.
  SetPlayerCar();
  SpawnPlayer(playerPrefab);
  SpawnStartingAICars(AIPrefab, aIData.get());
  CloseTotalPath();
}

std::vector<TrackType> TobogganGenerator::RecordsToBuild(int levelNumber) const {
  std::vector<TrackType> records;
  if (const LevelsData::Level* entry = levelsData ? levelsData->GetLevelTackData(levelNumber) : nullptr) {
    for (const LevelsData::TrackData& record : entry->trackData) records.push_back(record.trackType);
  }
  if (!records.empty()) return records;
  // A premade level whose template is missing has no module list of its own; a race needs a slide.
  Logger::LogWarning("Level " + std::to_string(levelNumber) + " lists no module; building a random layout");
  // The layout may overrun the count asked for, so it is cut to size. The straight added after it
  // is a placeholder, because the builder puts the start module in place of the last record.
  records = TrackGenerator().GenerateTrackLayout(kFallbackModules);
  records.resize(kFallbackModules);
  records.push_back(TrackType::StraightWay_3);
  return records;
}

GameObject* TobogganGenerator::InstantiateLevelOnStart(GameObject& actual, const engine::Template& type,
                                                       engine::Transform& parentTransform) {
  const TobogganModule* previous = actual.GetComponent<TobogganModule>();
  if (!previous) {
    Logger::LogError("Cannot join " + type.name + " to " + actual.name() + ", which is not a slide module");
    return nullptr;
  }
  GameObject& module = JoinModule(*previous, type, parentTransform);
  // The new module lies upstream of all earlier ones, so its markers go in front: after joining A
  // and then B, the path reads B, A.
  if (TobogganModule* joined = module.GetComponent<TobogganModule>()) PrependToPath(joined->Path());
  return &module;
}

// The modules have to come finish first, since each one's markers go in front of those already
// there. Repeats are removed before CloseTotalPath, which adds repeats of its own.
void TobogganGenerator::BuildPremadePath(const std::vector<engine::Ref<TobogganModule>>& modules) {
  TotalPath = std::make_shared<Path>();
  for (const engine::Ref<TobogganModule>& module : modules) {
    if (module) PrependToPath(module->Path());
  }
  TotalPath = std::make_shared<Path>(WithoutDuplicates(*TotalPath));
  CloseTotalPath();
}

// Builds a new vector and swaps the pointer, so whoever still holds the earlier shared path sees
// it unchanged.
void TobogganGenerator::PrependToPath(const Path& markers) {
  auto joined = std::make_shared<Path>();
  joined->reserve(markers.size() + TotalPath->size());
  joined->insert(joined->end(), markers.begin(), markers.end());
  joined->insert(joined->end(), TotalPath->begin(), TotalPath->end());
  TotalPath = std::move(joined);
}

// After optimising, the last point is appended twice more: A, B, C becomes A, B, C, C, C. Call it
// once per built path, as each call appends again.
void TobogganGenerator::CloseTotalPath() {
  TotalPath = std::make_shared<Path>(PathOptimizer{}.OptimizePath(*TotalPath));
  if (TotalPath->empty()) return;
  const engine::Vector3 last = TotalPath->back();
  TotalPath->push_back(last);
  TotalPath->push_back(last);
}

// Keeps the first of equal points wherever they lie, not just among neighbours: A, B, A, C gives
// A, B, C.
TobogganGenerator::Path TobogganGenerator::WithoutDuplicates(const Path& path) {
  // Hashes the raw bits of the three floats, so points that compare equal must also have equal
  // bits.
  struct Bits {
    size_t operator()(const engine::Vector3& p) const {
      uint32_t words[3];
      std::memcpy(words, &p, sizeof words);
      return (static_cast<size_t>(words[0]) * 73856093u) ^ (static_cast<size_t>(words[1]) * 19349663u) ^
             (static_cast<size_t>(words[2]) * 83492791u);
    }
  };
  std::unordered_set<engine::Vector3, Bits> seen;
  Path kept;
  kept.reserve(path.size());
  for (const engine::Vector3& point : path) {
    // Adding zero turns -0 into +0, so the two, which compare equal, also hash alike.
    const engine::Vector3 key = point + engine::Vector3{0.f};
    if (seen.insert(key).second) kept.push_back(point);
  }
  return kept;
}

}  // namespace game
