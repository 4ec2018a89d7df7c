/*
 * Converts the level catalogue between JSON and LevelsData, and checks separately that it is
 * complete. Reading goes down from the root through levels to records; each step starts from a
 * default object and overwrites what it can read, so one bad value does not discard its
 * neighbours. Loading does not run the completeness check, which a caller has to ask for on the
 * loaded data. Writing uses the member names that reading expects.
 */
#include "game/track/levels_data_json.h"

#include "engine/content/json_writer.h"

namespace game {

using engine::JsonNode;
using nlohmann::ordered_json;

namespace {

// A generated level is built whole at race start, one module per record.
constexpr size_t kMostRecords = 40;
// The authored pose of a record is only a note of the build, but still a sane one.
constexpr float kFarthestModule = 100000.f;  // units
constexpr float kLargestScale = 1000.f;

LevelsData::TrackData ReadTrackData(const JsonNode& node) {
  LevelsData::TrackData record;
  if (!node.IsObject()) return record;
  node.RejectUnknownMembers({"trackType", "position", "rotation", "size"});
  record.trackType = node.RequiredKind("trackType", ParseTrackType, record.trackType);
  record.position = node.RequiredWithin("position", engine::Vector3{-kFarthestModule}, engine::Vector3{kFarthestModule},
                                        record.position);
  record.rotation = node.RequiredWithin("rotation", engine::Vector3{-360.f}, engine::Vector3{360.f}, record.rotation);
  record.size = node.RequiredWithin("size", engine::Vector3{0.f}, engine::Vector3{kLargestScale}, record.size);
  return record;
}

LevelsData::Level ReadLevel(const JsonNode& node) {
  LevelsData::Level level;
  // A default entry is returned rather than none, because an entry's place in the array is its
  // level number: dropping a bad entry 4 would turn level 5 into level 4.
  if (!node.IsObject()) return level;
  node.RejectUnknownMembers({"levelName", "sceneName", "trackData"});
  level.levelName = node.Required("levelName", level.levelName);
  level.sceneName = node.RequiredKind("sceneName", ParseSceneName, level.sceneName);
  if (const std::optional<JsonNode> records = node.Member("trackData", true)) {
    for (const JsonNode& record : records->ElementsAtMost(kMostRecords, "records")) {
      level.trackData.push_back(ReadTrackData(record));
    }
  }
  return level;
}

}  // namespace

LevelsData ReadLevelsData(const JsonNode& root) {
  LevelsData data;
  if (!root.IsObject()) return data;
  root.RejectUnknownMembers({"Levels"});
  const std::optional<JsonNode> levels = root.Member("Levels", true);
  if (!levels) return data;
  for (const JsonNode& entry : levels->ElementsAtMost(LevelsData::kLevelCount, "entries")) {
    data.Levels.push_back(ReadLevel(entry));
  }
  return data;
}

LevelsData LoadLevelsData(const std::filesystem::path& path, engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Load(path);
  // With no document the result is an empty catalogue, for which GetLevelTackData returns null at
  // every index.
  return document ? ReadLevelsData(reader.Root(*document)) : LevelsData{};
}

void ValidateLevelsComplete(const LevelsData& data, engine::JsonReader& reader) {
  const int count = static_cast<int>(data.Levels.size());
  // A short catalogue is reported once and the entries present are still checked: 35 entries give
  // one problem for the count, then 0 to 29 are checked for names and 30 to 34 for records.
  if (count < LevelsData::kLevelCount) {
    reader.Report("Levels",
                  std::to_string(count) + " entries, the catalogue needs " + std::to_string(LevelsData::kLevelCount));
  }
  for (int i = 0; i < count; ++i) {
    const LevelsData::Level& level = data.Levels[i];
    const std::string path = "Levels[" + std::to_string(i) + "]";
    if (i < LevelsData::kPremadeLevelCount && level.levelName.empty()) {
      reader.Report(path + ".levelName", "a premade level needs the name of its template");
    }
    if (i >= LevelsData::kPremadeLevelCount && level.trackData.size() < 2) {
      reader.Report(path + ".trackData", "a generated level needs a module and the start record, found " +
                                             std::to_string(level.trackData.size()) + " records");
    }
  }
}

std::string WriteLevelsData(const LevelsData& data) {
  // Created as an array so that an empty catalogue is written as [] and not as null. ordered_json
  // keeps members in the order they are added here.
  ordered_json levels = ordered_json::array();
  for (const LevelsData::Level& level : data.Levels) {
    ordered_json records = ordered_json::array();
    for (const LevelsData::TrackData& record : level.trackData) {
      records.push_back({{"trackType", std::string(ToString(record.trackType))},
                         {"position", engine::JsonVec3(record.position)},
                         {"rotation", engine::JsonVec3(record.rotation)},
                         {"size", engine::JsonVec3(record.size)}});
    }
    levels.push_back({{"levelName", level.levelName},
                      {"sceneName", std::string(ToString(level.sceneName))},
                      {"trackData", std::move(records)}});
  }
  return engine::WriteJson({{"Levels", std::move(levels)}});
}

}  // namespace game
