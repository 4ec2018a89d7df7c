#pragma once
// The slide builder, entry point of a gameplay scene. On its first frame it resets the race globals,
// routes the stored level (another scene, a premade template or a slide chained from the catalogue),
// assembles the race path, has the cars placed and hands over to the race controller.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/common/slide_builder.h"
#include "game/race_ui/in_game_ui.h"
#include "game/track/ai_data.h"
#include "game/track/levels_data.h"
#include "game/track/toboggan_module.h"
#include "game/track/track_type.h"

namespace game {

class TobogganGenerator : public engine::Component, public SlideBuilder {
 public:
  using TemplateRef = std::shared_ptr<const engine::Template>;

  // A generated build hangs from one of the first four finish anchors.
  static constexpr int kFinishChoices = 4;
  static constexpr int kStartingAICars = 5;
  // The balancing routine stops adding cars once this many AI cars are registered.
  static constexpr size_t kBalancedCarLimit = 10;
  // What a level whose catalogue entry lists no module is built from instead.
  static constexpr int kFallbackModules = 15;

  inline static TobogganGenerator* instance = nullptr;
  inline static std::vector<engine::Ref<engine::GameObject>> aiCars;

  int customLevels = LevelsData::kPremadeLevelCount;
  std::vector<engine::Ref<engine::GameObject>> endPoints;
  TemplateRef startModule;

  // Authoring state.
  int length = 0;
  int _iterations = 0;
  int levelsToGenerate = 0;
  int levelCreationIncrementer = 0;
  int pathLenghIncrease = 10;
  std::vector<TrackType> trackOrder;
  engine::Ref<engine::GameObject> levelParent;
  std::vector<TemplateRef> initialSkip;  // not wanted in the first four build positions

  std::vector<TemplateRef> types;  // named after TrackType members

  // Spawning.
  int AINumber = 0;
  std::vector<TemplateRef> AIPrefab;
  TemplateRef playerPrefab;
  std::vector<TemplateRef> _playerCar;  // named after the garage's car keys
  std::string playerSelectedCar;
  float spawnPosPercent = 0.f;

  engine::Ref<engine::GameObject> _player;
  std::shared_ptr<LevelsData> levelsData;
  std::shared_ptr<const AIData> aIData;
  engine::Ref<InGameUI> inGameUI;
  engine::Ref<engine::GameObject> endPoint;
  std::vector<engine::Ref<engine::GameObject>> cameraParticles;
  engine::Ref<engine::GameObject> startPatch;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Level routing.
  void StartGame();
  // Ask the ad facade to load an interstitial / a rewarded ad when it has none ready.
  void Load_iAd() override;
  void Load_rAd();
  void LoadLevelPrefabAsync(const std::string& prefabName);
  engine::Routine LoadPrefabCoroutine(std::string prefabName);
  engine::Routine LoadScene(std::string sceneName);
  void GameStartActions();

  // Building. `levelNo` only names the level's parent; the stored level number picks the entry.
  void FetchDataFromScriptable(engine::GameObject& module, int levelNo);
  // Hangs an instance of `type` on `actual`'s joint and puts its markers in front of the race path.
  // Null when `actual` is not a module.
  engine::GameObject* InstantiateLevelOnStart(engine::GameObject& actual, const engine::Template& type,
                                              engine::Transform& parentTransform);
  void InitdymanicPath();
  // The race path of a premade level from its modules, finish first.
  static void BuildPremadePath(const std::vector<engine::Ref<TobogganModule>>& modules);

  // Spawning.
  void SetPlayerCar();
  TemplateRef FindPlayerCar(std::string_view carName) const;
  engine::GameObject* SpawnPlayer(const TemplateRef& prefab);
  // The cars that start the race: the first entries of the stored level's roster, never the same
  // template twice in a row.
  void SpawnStartingAICars(const std::vector<TemplateRef>& templates, const AIData* roster);
  engine::GameObject* SpawnOneCharacter(const engine::Template& prefab, const AIData::CarsData& carsdata);
  void CallBalanceAICars() override;
  engine::Routine BalanceAICars();
  void UnRegisterdCar(engine::GameObject& obj) override;

  // Authoring commands.
  void GenerateLevelsNew();
  void StartGeneratingLevels(int _levelCount);
  void TestButton();
  engine::GameObject* InstantiateModule(engine::GameObject& actual, const engine::Template& type);
  engine::GameObject* InstantiateModule(engine::GameObject& actual, const engine::Template& type, int levelNo,
                                        engine::Transform& parentTransform);

 private:
  engine::GameObject* PickFinishAnchor() const;
  std::vector<TrackType> RecordsToBuild(int levelNumber) const;
  static void PrependToPath(const Path& markers);
  // Thins the race path and repeats its last point twice.
  static void CloseTotalPath();
  // Keeps the first of exactly equal points.
  static Path WithoutDuplicates(const Path& path);
  const AIData::Level* RosterLevel(const AIData* roster) const;
  void PlaceBalancingCar(const engine::Template& prefab, const AIData::CarsData& carsdata, int waypoint);
  bool CanAuthor(std::string_view command) const;
  void GenerateOneLevel(int levelNo);
  TemplateRef ModuleForPosition(int position) const;
  TemplateRef RandomType() const;
};

}  // namespace game
