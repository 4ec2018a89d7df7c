#pragma once
// content/levels.json: {"Levels": [{"levelName", "sceneName", "trackData": [{"trackType", "position",
// "rotation", "size"}]}]}, kinds and scenes by member name, vectors as [x, y, z].
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/content/json_reader.h"
#include "game/track/levels_data.h"

namespace game {

inline constexpr std::string_view kLevelsDataFile = "content/levels.json";  // as problems name it
inline constexpr std::string_view kLevelsDataPath = SLIDE_CONTENT_DIR "/levels.json";

// Every problem goes to the root's reader; a faulty value keeps its default and an entry that is not an
// object stays in place as a default entry, so indices still match level numbers.
LevelsData ReadLevelsData(const engine::JsonNode& root);
LevelsData LoadLevelsData(const std::filesystem::path& path, engine::JsonReader& reader);
// What a shippable catalogue needs beyond a well-formed file: all 100 levels, a template name for every
// premade level and at least one module plus the start record for every generated one.
void ValidateLevelsComplete(const LevelsData& data, engine::JsonReader& reader);

std::string WriteLevelsData(const LevelsData& data);

}  // namespace game
