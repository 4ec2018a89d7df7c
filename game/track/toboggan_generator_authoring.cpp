// The authoring commands that fill the level catalogue; the shipped game never runs them.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/save/player_pref.h"
#include "game/track/path_optimizer.h"
#include "game/track/toboggan_generator.h"
#include "game/track/track_generator.h"

namespace game {

using engine::GameObject;
using engine::Logger;

namespace {

constexpr int kLongestLength = 20;
// Near the finish some modules are not wanted; a few replacement draws are allowed before giving in.
constexpr int kSkippedPositions = 4;
constexpr int kSkipDraws = 100;

// The integer Range leaves out its upper bound, as the index draw in RandomType relies on, so this
// gives 15 to 19.
int ResetLength() { return engine::Random::Range(15, 20); }

}  // namespace

// Checks what the authoring commands later dereference without asking: the first finish anchor,
// every entry of types and the start module. The empty test on endPoints has to precede front(),
// which is undefined on an empty vector.
bool TobogganGenerator::CanAuthor(std::string_view command) const {
  const bool ready = levelsData && !endPoints.empty() && endPoints.front() && !types.empty() &&
                     std::all_of(types.begin(), types.end(), [](const TemplateRef& type) { return type != nullptr; }) &&
                     startModule;
  if (!ready) {
    Logger::LogError(std::string(command) +
                     " needs levelsData, a finish anchor in endPoints, the module types and the start module");
  }
  return ready;
}

void TobogganGenerator::GenerateLevelsNew() {
  if (!CanAuthor("GenerateLevels")) return;
  pathLenghIncrease = 10;
  levelsData->InitTotalLevels(levelsToGenerate);
  for (int levelNo = 0; levelNo < levelsToGenerate; ++levelNo) {
    GenerateOneLevel(levelNo);
    ++levelCreationIncrementer;
  }
}

void TobogganGenerator::GenerateOneLevel(int levelNo) {
  _iterations = 0;
  levelParent = engine::CreateGameObject("Level-" + std::to_string(levelCreationIncrementer));
  // The length grows by one when levelNo passes the threshold, which then moves up by 5: starting
  // from 10, that happens at levels 11, 16, 21 and so on.
  if (pathLenghIncrease < levelNo) {
    ++length;
    pathLenghIncrease += 5;
  }
  if (length > kLongestLength) length = ResetLength();
  trackOrder = TrackGenerator().GenerateTrackLayout(length);

  // Building starts at the finish and works up the slide, so the start module is joined last. When
  // a join fails, actual stays put and the next module is tried on the same end.
  GameObject* actual = endPoints.front().get();
  for (; _iterations < length; ++_iterations) {
    const TemplateRef type = ModuleForPosition(_iterations);
    if (GameObject* joined = InstantiateModule(*actual, *type)) actual = joined;
  }
  InstantiateModule(*actual, *startModule);
  TotalPath = std::make_shared<Path>(PathOptimizer{}.OptimizePath(WithoutDuplicates(*TotalPath)));
}

// Takes the kind the layout gives for this position, falls back to a random template when none
// bears its name, and at positions 0 to 3 redraws while the choice is in initialSkip. Needs a
// non-empty types, which CanAuthor has checked.
TobogganGenerator::TemplateRef TobogganGenerator::ModuleForPosition(int position) const {
  const TrackType kind = position < static_cast<int>(trackOrder.size()) ? trackOrder[static_cast<size_t>(position)]
                                                                        : TrackType::StraightWay_3;
  const std::string_view name = ToString(kind);
  const auto found =
      std::find_if(types.begin(), types.end(), [name](const TemplateRef& type) { return type && type->name == name; });
  TemplateRef type = found == types.end() ? nullptr : *found;
  if (!type) {
    Logger::LogError("No matching module found for type: " + std::string(name));
    type = RandomType();
  }
  if (position < kSkippedPositions) {
    const auto skipped = [this](const TemplateRef& candidate) {
      return std::find(initialSkip.begin(), initialSkip.end(), candidate) != initialSkip.end();
    };
    // The last draw is used even if it is in initialSkip, so a skip list that covers all of types
    // cannot hang the command.
    for (int draws = 0; draws < kSkipDraws && skipped(type); ++draws) type = RandomType();
  }
  return type;
}

TobogganGenerator::TemplateRef TobogganGenerator::RandomType() const {
  return types[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(types.size())))];
}

GameObject* TobogganGenerator::InstantiateModule(GameObject& actual, const engine::Template& type) {
  GameObject* module = InstantiateLevelOnStart(actual, type, transform());
  if (!module) return nullptr;
  GameObject* parent = levelParent.get();
  if (parent) module->transform().SetParent(&parent->transform(), true);
  levelsData->Addlevel(levelCreationIncrementer, type.name, module->transform());
  if (parent) engine::Destroy(*parent);
  return module;
}

// A module that could not be joined gets no catalogue entry, so the level's record lists just what
// was built.
GameObject* TobogganGenerator::InstantiateModule(GameObject& actual, const engine::Template& type, int levelNo,
                                                 engine::Transform& parentTransform) {
  GameObject* module = InstantiateLevelOnStart(actual, type, parentTransform);
  if (module) levelsData->Addlevel(levelNo, type.name, module->transform());
  return module;
}

void TobogganGenerator::StartGeneratingLevels(int _levelCount) {
  // A catalogue that already holds levels is left untouched. CanAuthor is asked last, so it logs
  // only when there is an empty catalogue to fill.
  if (!levelsData || !levelsData->Levels.empty() || !CanAuthor("StartGeneratingLevels")) return;
  levelsData->InitTotalLevels(_levelCount);
  for (int index = 0; index < static_cast<int>(levelsData->Levels.size()); ++index) {
    ++length;
    if (length > kLongestLength) length = ResetLength();
    _iterations = 0;
    // Every join prepends to TotalPath, so a fresh path keeps the previous level's markers out.
    TotalPath = std::make_shared<Path>();
    GameObject& parent = engine::CreateGameObject("Level-" + std::to_string(index), &transform());
    levelParent = parent;
    GameObject* actual = endPoints.front().get();
    // One place is kept for the start module: a length of 16 gives 15 random draws and then
    // startModule.
    for (; _iterations < length - 1; ++_iterations) {
      if (GameObject* joined = InstantiateModule(*actual, *RandomType(), index, parent.transform())) actual = joined;
    }
    InstantiateModule(*actual, *startModule, index, parent.transform());
  }
}

void TobogganGenerator::TestButton() { PlayerPref::SetLevelNumber(PlayerPref::LevelNumber() + 1); }

}  // namespace game
