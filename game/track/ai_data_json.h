#pragma once
// content/ai_roster.json: {"Levels": [{"levelName", "Carsdata": [{"typeOfAI", "speed", "maxJumpCount",
// "flyingSpeed", "fallSpeed", "jumpDelay"}]}]}, kinds by member name.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/content/json_reader.h"
#include "game/track/ai_data.h"
#include "game/track/levels_data.h"

namespace game {

inline constexpr std::string_view kAIDataFile = "content/ai_roster.json";  // as problems name it
inline constexpr std::string_view kAIDataPath = SLIDE_CONTENT_DIR "/ai_roster.json";

// Every problem goes to the root's reader, a level with no car or more than 15 among them; a faulty value
// keeps its default and a malformed entry stays in place, so indices still match level numbers.
AIData ReadAIData(const engine::JsonNode& root);
AIData LoadAIData(const std::filesystem::path& path, engine::JsonReader& reader);
// Every level of the catalogue is raced against its roster entry.
void CheckRosterCoversCatalogue(const AIData& roster, const LevelsData& catalogue, engine::JsonReader& rosterReader);

std::string WriteAIData(const AIData& data);

}  // namespace game
