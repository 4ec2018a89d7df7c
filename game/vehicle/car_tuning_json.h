#pragma once
// content/cars.json: {"playerSpeeds": [4 numbers], "fullTorque", "tractionControl", "slipLimit",
// "steerHelper", "downforce", "centreOfMass": [x, y, z], "lateralSpeed", "releaseHardness", "dragControl",
// "ejectionThresold", "ejectionForce", "flyingSpeed", "flyingRotationControl"}.
#include <filesystem>
#include <string_view>

#include "engine/content/json_reader.h"
#include "game/vehicle/car_tuning.h"

namespace game {

inline constexpr std::string_view kCarTuningFile = "content/cars.json";  // as problems name it
inline constexpr std::string_view kCarTuningPath = SLIDE_CONTENT_DIR "/cars.json";

// Every problem goes to the root's reader; a missing, mistyped or out-of-range value keeps its default.
CarTuning ReadCarTuning(const engine::JsonNode& root);
CarTuning LoadCarTuning(const std::filesystem::path& path, engine::JsonReader& reader);

}  // namespace game
