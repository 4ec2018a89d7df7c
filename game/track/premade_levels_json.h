#pragma once
// content/premade_levels.json: {"levels": [{"name", "finish", "modules": [names, finish side first, the
// start module last], "spots": [{"module", "kind", "at", "offset"}]}]}.
#include <filesystem>
#include <string_view>

#include "engine/content/json_reader.h"
#include "game/track/module_catalogue.h"
#include "game/track/premade_levels.h"

namespace game {

inline constexpr std::string_view kPremadeLevelsFile = "content/premade_levels.json";  // as problems name it
inline constexpr std::string_view kPremadeLevelsPath = SLIDE_CONTENT_DIR "/premade_levels.json";

// Every problem goes to the root's reader: an unknown module or finish, a chain that does not end at the
// start module, a spot on a module the level lacks. `catalogue` supplies the names and the slide's width.
PremadeLevels ReadPremadeLevels(const engine::JsonNode& root, const ModuleCatalogue& catalogue);
PremadeLevels LoadPremadeLevels(const std::filesystem::path& path, const ModuleCatalogue& catalogue,
                                engine::JsonReader& reader);

}  // namespace game
