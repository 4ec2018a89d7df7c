#pragma once
// content/modules.json: {"joinGrade", "markerSpacing", "crossSection": {"width", "rimHeight", "rimWidth"},
// "modules": [{"name", "pieces": [{"kind": "straight", "length", "drop"} | {"kind": "arc", "turn",
// "radius", "drop"}], "spots": [{"kind", "at", "offset"}]}], "finishes": [{"name", "runOut": [pieces],
// "pool": {"distance", "drop", "width", "length"}, "ground": {"depth", "size"}, "water": {"center",
// "size"}}]}. Pieces run from the upstream end down; turns are degrees, positive to the right.
#include <filesystem>
#include <string_view>

#include "engine/content/json_reader.h"
#include "game/track/module_catalogue.h"

namespace game {

inline constexpr std::string_view kModuleCatalogueFile = "content/modules.json";  // as problems name it
inline constexpr std::string_view kModuleCataloguePath = SLIDE_CONTENT_DIR "/modules.json";

// Every problem goes to the root's reader. A faulty value keeps its default; a module or finish the file
// lacks is reported and stood in for by a plain straight, so the result always holds every name.
ModuleCatalogue ReadModuleCatalogue(const engine::JsonNode& root);
ModuleCatalogue LoadModuleCatalogue(const std::filesystem::path& path, engine::JsonReader& reader);

// The "kind", "at" and "offset" of a spot object; `halfWidth` bounds the offset. Unknown members are the
// caller's to reject, as its files may add their own.
ModuleSpot ReadModuleSpot(const engine::JsonNode& node, float halfWidth);

}  // namespace game
