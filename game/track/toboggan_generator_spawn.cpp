// Placing the cars on the race path and keeping the field full during the race.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "game/ai/ai_car_controller.h"
#include "game/garage/garage_manager.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/car_clearance.h"
#include "game/vehicle/movements.h"

namespace game {

using engine::GameObject;
using engine::Logger;
using engine::Random;
using engine::Vector3;

namespace {

constexpr Vector3 kSpawnLift{0.f, 0.5f, 0.f};
// The placement segment is the first one no longer than this.
constexpr float kLongestPlacementSegment = 10.f;  // units
constexpr float kGroundProbeHeight = 2.f;         // units
constexpr float kGroundProbeLength = 20.f;        // units
constexpr float kSpawnedFlyingSpeed = 15.f;       // units per second
constexpr float kSpawnedFallSpeed = 0.f;          // units per second
constexpr float kBalancingStartDelaySeconds = 6.f;
constexpr float kBalanceNoCloserToFinish = 75.f;  // units of path
// Balancing cars appear this many path points behind the player, never near either end of the path.
constexpr int kBalancingPointsBehind = 5;
constexpr int kBalancingEndMargin = 10;
// A dropped-in car needs its own length and a little more clear of every other car.
constexpr float kDropInRoom = 3.f;  // units

float FastSpeed() { return Random::Range(11.f, 14.f); }
// Integer draws leave out the upper bound: 8 to 14 jumps here, and a delay of 2, 3 or 4 in
// ShortJumpDelay.
int LargeJumpBudget() { return Random::Range(8, 15); }
float ShortJumpDelay() { return static_cast<float>(Random::Range(2, 5)); }

}  // namespace

void TobogganGenerator::SetPlayerCar() {
  GarageManager& garage = GarageManager::Instance();
  garage.InitGarage();
  playerSelectedCar = garage.GetSelectedCar();
  // When no template bears the selected car's name, playerPrefab keeps the one it had.
  if (TemplateRef match = FindPlayerCar(playerSelectedCar)) playerPrefab = std::move(match);
}

TobogganGenerator::TemplateRef TobogganGenerator::FindPlayerCar(std::string_view carName) const {
  const auto found = std::find_if(_playerCar.begin(), _playerCar.end(),
                                  [carName](const TemplateRef& car) { return car && car->name == carName; });
  return found == _playerCar.end() ? nullptr : *found;
}

// Puts the car on the first path segment at the fraction spawnPosPercent, then moves that shared
// fraction on for the cars that follow: with AINumber at 4 it grows by 1 / 5 = 0.2. Without a path
// or a prefab the fraction stays as it was.
GameObject* TobogganGenerator::SpawnPlayer(const TemplateRef& prefab) {
  const Path& path = *TotalPath;
  if (path.empty()) {
    Logger::LogError("No race path to place the player's car on");
    return nullptr;
  }
  const Vector3 p0 = path[0];
  const Vector3 p1 = path.size() > 1 ? path[1] : p0;
  const Vector3 position = p0 + spawnPosPercent * (p1 - p0) + kSpawnLift;
  const engine::Quaternion rotation = engine::Quat::LookRotation(engine::Vector::Normalized(p1 - p0));
  if (!prefab) {
    Logger::LogError("prefab is null");
    return nullptr;
  }
  GameObject& car = engine::Instantiate(*prefab, position, rotation, &transform());
  // A negative AI count in the scene would divide by zero or step backwards.
  spawnPosPercent += 1.f / static_cast<float>(std::max(AINumber, 0) + 1);
  if (Movements* movements = car.GetComponent<Movements>()) movements->posOnPath = position;
  return &car;
}

// The saved level number is itself the index, so number 0 reads the first entry. Callers have to
// handle the null that stands for a missing roster or entry.
const AIData::Level* TobogganGenerator::RosterLevel(const AIData* roster) const {
  const int n = PlayerPref::LevelNumber();
  if (!roster || n < 0 || n >= static_cast<int>(roster->Levels.size())) {
    Logger::LogError("The AI roster has no entry for level number " + std::to_string(n));
    return nullptr;
  }
  return &roster->Levels[static_cast<size_t>(n)];
}

// Car i takes roster entry i and a random template whose index differs from the previous car's. A
// null template uses up its turn, so that roster entry gets no car.
void TobogganGenerator::SpawnStartingAICars(const std::vector<TemplateRef>& templates, const AIData* roster) {
  const AIData::Level* level = RosterLevel(roster);
  if (!level) return;
  const int count = std::min(kStartingAICars, static_cast<int>(level->Carsdata.size()));
  const int choices = static_cast<int>(templates.size());
  if (count > 0 && choices == 0) {
    Logger::LogError("No AI car template to start the race with");
    return;
  }
  // With a single template consecutive cars cannot differ; redrawing would never end.
  if (count > 1 && choices == 1) Logger::LogWarning("One AI car template: every AI car looks the same");
  int previous = -1;
  for (int i = 0; i < count; ++i) {
    int index = Random::Range(0, choices);
    while (choices > 1 && index == previous) index = Random::Range(0, choices);
    previous = index;
    if (const TemplateRef& prefab = templates[static_cast<size_t>(index)]) {
      SpawnOneCharacter(*prefab, level->Carsdata[static_cast<size_t>(i)]);
    }
  }
}

GameObject* TobogganGenerator::SpawnOneCharacter(const engine::Template& prefab, const AIData::CarsData& carsdata) {
  Logger::Log("Spawning Car");
  const Path& path = *TotalPath;
  if (path.empty()) {
    Logger::LogError("No race path to place an AI car on");
    return nullptr;
  }
  // k is the far end of the segment under test. With segments of 14, 12 and 8 units the search
  // stops at k = 3, and the car goes between points 2 and 3.
  size_t k = 1;
  while (k < path.size() && engine::Vector::Distance(path[k - 1], path[k]) > kLongestPlacementSegment) ++k;
  // Every segment too long, or a single point: the last segment (or the point) takes the car.
  k = std::min(k, path.size() - 1);
  const Vector3 a = path[k > 0 ? k - 1 : 0];
  const Vector3 b = path[k];

  // The fraction is not clamped, and each AI car adds 0.5 to it: starting from 0.2, the cars stand
  // at 0.2, 0.7 and 1.2, the last one past b on the same line.
  Vector3 position = a + spawnPosPercent * (b - a);
  engine::RaycastHit hit;
  // The ray starts 2 units above the point and is 20 long, so it finds the slide down to 18 units
  // below. On a miss the interpolated height stays.
  if (engine::Physics::Raycast(position + engine::Vec3::up * kGroundProbeHeight, engine::Vec3::down, hit,
                               kGroundProbeLength, engine::LayerMask::GetMask({"Toboggan"}))) {
    position.y = hit.point.y;
  }
  const int level = PlayerPref::LevelNumber();
  // The shift follows the world's x axis whichever way the track runs. It comes after the probe,
  // so the height is that of the unshifted point.
  const float side = Random::Range(0, 2) == 0 ? -1.f : 1.f;
  position.x += side * (level < 3 ? 1.f : 0.5f);
  position += kSpawnLift;
  const engine::Quaternion rotation = engine::Quat::LookRotation(engine::Vector::Normalized(b - a));

  GameObject& car = engine::Instantiate(prefab, position, rotation, &transform());
  spawnPosPercent += 0.5f;
  if (Movements* movements = car.GetComponent<Movements>()) {
    movements->posOnPath = position;
    movements->flyingSpeed = kSpawnedFlyingSpeed;
    movements->fallSpeed = kSpawnedFallSpeed;
    // Up to level number 2 the roster speed is used as it stands; from 3 on, a speed of 9 or less
    // is replaced by a draw from 11 to 14.
    movements->speed = level > 2 && carsdata.speed <= 9.f ? FastSpeed() : carsdata.speed;
  }
  if (AICarController* driver = car.GetComponent<AICarController>()) {
    driver->typeOfAI = carsdata.typeOfAI;
    // r is maxJumpCount or one more. A count of 3 is thus always replaced by 8 to 14, a count of 5
    // is always kept, and a count of 4 can go either way.
    const int r = Random::Range(carsdata.maxJumpCount, carsdata.maxJumpCount + 2);
    driver->jumpDelay =
        driver->jumpDelay > 7.f ? ShortJumpDelay() : Random::Range(carsdata.jumpDelay, carsdata.jumpDelay + 1.f);
    driver->maxJumpCount = r >= 5 ? carsdata.maxJumpCount : LargeJumpBudget();
  }
  aiCars.emplace_back(car);
  return &car;
}

void TobogganGenerator::CallBalanceAICars() { StartCoroutine("BalanceAICars", BalanceAICars()); }

// Each pass waits and then adds at most one car. A full field or an absent player only skips the
// pass, while an empty roster, a lack of templates, a finished player or one with less than 75
// units left ends the routine for good.
engine::Routine TobogganGenerator::BalanceAICars() {
  co_await engine::WaitForSeconds{kBalancingStartDelaySeconds};
  while (true) {
    Logger::Log("KV >> Balancing Cars");
    // Waiting at the top of the loop means that each continue below leads to a pause and cannot
    // spin within a frame.
    co_await engine::WaitForSeconds{Random::Range(2.f, 4.f)};
    if (aiCars.size() >= kBalancedCarLimit) continue;
    Logger::Log("KV >> Balancing Cars Spawn");
    const AIData::Level* level = RosterLevel(aIData.get());
    if (!level || level->Carsdata.empty() || AIPrefab.empty()) {
      Logger::LogError("Nothing to balance the race with: no roster cars or no AI car templates");
      co_return;
    }
    const AIData::CarsData carsdata =
        level->Carsdata[static_cast<size_t>(Random::Range(0, static_cast<int>(level->Carsdata.size())))];
    const TemplateRef prefab = AIPrefab[static_cast<size_t>(Random::Range(0, static_cast<int>(AIPrefab.size())))];
    if (!inGameUI) {
      inGameUI = InGameUI::instance;
      continue;
    }
    const Movements* player = inGameUI->playerMovements.get();
    if (!player) continue;
    if (player->DistanceLeft() < kBalanceNoCloserToFinish || player->finished) co_return;
    const int w = player->actualWaypoint;
    // On a path of 100 points w has to be 11 to 89, which also keeps the indexes PlaceBalancingCar
    // reads behind the player in range.
    if (prefab && w > kBalancingEndMargin && w < static_cast<int>(TotalPath->size()) - kBalancingEndMargin) {
      PlaceBalancingCar(*prefab, carsdata, w);
    }
  }
}

// For waypoint 30 the car lands on point 25, facing from 24 towards 25. The waypoint has to be at
// least 6, which the caller's margin covers. When there is no room nothing is queued; a later pass
// tries again with new draws.
void TobogganGenerator::PlaceBalancingCar(const engine::Template& prefab, const AIData::CarsData& carsdata,
                                          int waypoint) {
  const Path& path = *TotalPath;
  const Vector3 at = path[static_cast<size_t>(waypoint - kBalancingPointsBehind)];
  const Vector3 before = path[static_cast<size_t>(waypoint - kBalancingPointsBehind - 1)];
  const Vector3 position = at + kSpawnLift;
  if (!RoomForCarAt(position, kDropInRoom)) {
    Logger::Log("KV >> No room to drop a car in");
    return;
  }
  GameObject& car = engine::Instantiate(
      prefab, position, engine::Quat::LookRotation(engine::Vector::Normalized(at - before)), &transform());
  if (Movements* movements = car.GetComponent<Movements>()) {
    movements->posOnPath = position;
    movements->flyingSpeed = kSpawnedFlyingSpeed;
    movements->speed = carsdata.speed < 9.f ? FastSpeed() : carsdata.speed;
    movements->fallSpeed = kSpawnedFallSpeed;
  }
  if (AICarController* driver = car.GetComponent<AICarController>()) {
    driver->typeOfAI = carsdata.typeOfAI;
    const float delay = Random::Range(carsdata.jumpDelay, carsdata.jumpDelay + 1.f);
    // The drawn value is what counts: a roster delay of 6.5 draws between 6.5 and 7.5, and a
    // result above 7 becomes 2, 3 or 4.
    driver->jumpDelay = delay > 7.f ? ShortJumpDelay() : delay;
    driver->maxJumpCount = carsdata.maxJumpCount <= 4 ? LargeJumpBudget() : carsdata.maxJumpCount;
    aiCars.emplace_back(car);
  }
}

// Frees a place in the field. BalanceAICars goes by the number of entries, so a car that leaves
// the race without this call still takes up its slot.
void TobogganGenerator::UnRegisterdCar(GameObject& obj) {
  std::erase_if(aiCars, [&obj](const engine::Ref<GameObject>& car) { return car.get() == &obj; });
}

}  // namespace game
