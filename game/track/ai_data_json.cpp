/*
 * Turns the roster's JSON into AIData and back. Loading descends from document to level to car,
 * and a fault is reported to the reader while the descent goes on with defaults, so callers get a
 * roster either way and learn of trouble from the reader. Writing emits the same member names that
 * reading accepts. The coverage check works on a finished roster and needs the catalogue loaded
 * too.
 */
#include "game/track/ai_data_json.h"

#include "engine/content/json_writer.h"

namespace game {

using engine::JsonNode;
using nlohmann::ordered_json;

namespace {

// Beyond these a computer car would outrun its own physics, or its jump draws would overflow.
constexpr float kFastestCar = 50.f;  // units per second
constexpr int kMostJumps = 100;
constexpr float kLongestJumpDelay = 600.f;     // seconds
constexpr float kLargestUnreadSpeed = 1000.f;  // units per second

AIData::CarsData ReadCar(const JsonNode& node) {
  AIData::CarsData car;
  if (!node.IsObject()) return car;
  node.RejectUnknownMembers({"typeOfAI", "speed", "maxJumpCount", "flyingSpeed", "fallSpeed", "jumpDelay"});
  car.typeOfAI = node.RequiredKind("typeOfAI", ParseTypeOfAI, car.typeOfAI);
  // The value already in the field doubles as the fallback: a speed of 60 lies outside 0 to 50, so
  // the car keeps 7.
  car.speed = node.RequiredWithin("speed", 0.f, kFastestCar, car.speed);
  car.maxJumpCount = node.RequiredWithin("maxJumpCount", 0, kMostJumps, car.maxJumpCount);
  car.flyingSpeed = node.RequiredWithin("flyingSpeed", 0.f, kLargestUnreadSpeed, car.flyingSpeed);
  car.fallSpeed = node.RequiredWithin("fallSpeed", 0.f, kLargestUnreadSpeed, car.fallSpeed);
  car.jumpDelay = node.RequiredWithin("jumpDelay", 0.f, kLongestJumpDelay, car.jumpDelay);
  return car;
}

AIData::Level ReadLevel(const JsonNode& node) {
  AIData::Level level;
  if (!node.IsObject()) return level;
  node.RejectUnknownMembers({"levelName", "Carsdata"});
  level.levelName = node.Required("levelName", level.levelName);
  const std::optional<JsonNode> cars = node.Member("Carsdata", true);
  if (!cars) return level;
  for (const JsonNode& car : cars->Elements()) level.Carsdata.push_back(ReadCar(car));
  // Counts malformed cars too, since each still became an entry. With 16 cars the level is
  // reported but keeps all 16; nothing is trimmed here.
  const bool countFits =
      !level.Carsdata.empty() && level.Carsdata.size() <= static_cast<size_t>(AIData::kMaxCarsPerLevel);
  // Keeps a value of the wrong type from also being reported as a wrong car count.
  if (cars->value().is_array() && !countFits) {
    cars->Report(std::to_string(level.Carsdata.size()) + " cars, expected 1 to " +
                 std::to_string(AIData::kMaxCarsPerLevel));
  }
  return level;
}

}  // namespace

AIData ReadAIData(const JsonNode& root) {
  AIData data;
  if (!root.IsObject()) return data;
  root.RejectUnknownMembers({"Levels"});
  if (const std::optional<JsonNode> levels = root.Member("Levels", true)) {
    for (const JsonNode& entry : levels->ElementsAtMost(LevelsData::kLevelCount, "levels")) {
      data.Levels.push_back(ReadLevel(entry));
    }
  }
  return data;
}

AIData LoadAIData(const std::filesystem::path& path, engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Load(path);
  // A file that yields no document gives a roster with no levels, not an error value.
  return document ? ReadAIData(reader.Root(*document)) : AIData{};
}

// Only a shortage counts: 9 entries for 10 levels are reported, 11 are not.
void CheckRosterCoversCatalogue(const AIData& roster, const LevelsData& catalogue, engine::JsonReader& rosterReader) {
  if (roster.Levels.size() < catalogue.Levels.size()) {
    rosterReader.Report("Levels", std::to_string(roster.Levels.size()) + " entries, fewer than the " +
                                      std::to_string(catalogue.Levels.size()) + " levels of the catalogue");
  }
}

std::string WriteAIData(const AIData& data) {
  // The ordered type keeps members as inserted; plain json would sort them by name.
  ordered_json levels = ordered_json::array();
  for (const AIData::Level& level : data.Levels) {
    ordered_json cars = ordered_json::array();
    for (const AIData::CarsData& car : level.Carsdata) {
      cars.push_back({{"typeOfAI", std::string(ToString(car.typeOfAI))},
                      {"speed", engine::JsonFloat(car.speed)},
                      {"maxJumpCount", car.maxJumpCount},
                      {"flyingSpeed", engine::JsonFloat(car.flyingSpeed)},
                      {"fallSpeed", engine::JsonFloat(car.fallSpeed)},
                      {"jumpDelay", engine::JsonFloat(car.jumpDelay)}});
    }
    levels.push_back({{"levelName", level.levelName}, {"Carsdata", std::move(cars)}});
  }
  return engine::WriteJson({{"Levels", std::move(levels)}});
}

}  // namespace game
