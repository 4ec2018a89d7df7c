#include "game/vehicle/car_tuning_json.h"

#include <string>

namespace game {

using engine::JsonNode;

namespace {

// A value that must lie in [min, max]; outside it is reported and the default stays.
void ReadInRange(const JsonNode& root, std::string_view key, float min, float max, float& value) {
  const std::optional<JsonNode> member = root.Member(key, true);
  if (!member) return;
  const std::optional<float> read = member->Get<float>();
  if (!read) return;
  if (*read < min || *read > max) {
    member->Report(std::to_string(*read) + " is outside " + std::to_string(min) + " .. " + std::to_string(max));
    return;
  }
  value = *read;
}

constexpr float kLarge = 1e6f;

}  // namespace

CarTuning ReadCarTuning(const JsonNode& root) {
  CarTuning tuning;
  if (!root.IsObject()) return tuning;
  root.RejectUnknownMembers({"playerSpeeds", "fullTorque", "tractionControl", "slipLimit", "steerHelper", "downforce",
                             "centreOfMass", "lateralSpeed", "releaseHardness", "dragControl", "ejectionThresold",
                             "ejectionForce", "flyingSpeed", "fallSpeed", "flyingRotationControl"});
  if (const std::optional<JsonNode> speeds = root.Member("playerSpeeds", true)) {
    const std::vector<JsonNode> entries = speeds->Elements();
    if (speeds->value().is_array() && entries.size() != tuning.playerSpeeds.size()) {
      speeds->Report(std::to_string(entries.size()) + " speeds, expected 4");
    } else {
      for (size_t i = 0; i < entries.size(); ++i) {
        const float speed = entries[i].As(tuning.playerSpeeds[i]);
        if (speed > 0.f) {
          tuning.playerSpeeds[i] = speed;
        } else {
          entries[i].Report("a speed must be positive");
        }
      }
    }
  }
  ReadInRange(root, "fullTorque", 0.f, kLarge, tuning.fullTorque);
  ReadInRange(root, "tractionControl", 0.f, 1.f, tuning.tractionControl);
  ReadInRange(root, "slipLimit", 0.f, 1.f, tuning.slipLimit);
  ReadInRange(root, "steerHelper", 0.f, 1.f, tuning.steerHelper);
  ReadInRange(root, "downforce", 0.f, kLarge, tuning.downforce);
  tuning.centreOfMass = root.Required("centreOfMass", tuning.centreOfMass);
  ReadInRange(root, "lateralSpeed", 0.f, kLarge, tuning.lateralSpeed);
  ReadInRange(root, "releaseHardness", 0.f, kLarge, tuning.releaseHardness);
  ReadInRange(root, "dragControl", 0.f, kLarge, tuning.dragControl);
  // The steering value never exceeds 1: a higher threshold could never throw a car off.
  ReadInRange(root, "ejectionThresold", 0.f, 1.f, tuning.ejectionThresold);
  ReadInRange(root, "ejectionForce", 0.f, kLarge, tuning.ejectionForce);
  ReadInRange(root, "flyingSpeed", 0.f, kLarge, tuning.flyingSpeed);
  ReadInRange(root, "fallSpeed", 0.f, kLarge, tuning.fallSpeed);
  ReadInRange(root, "flyingRotationControl", 0.f, kLarge, tuning.flyingRotationControl);
  return tuning;
}

CarTuning LoadCarTuning(const std::filesystem::path& path, engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Load(path);
  return document ? ReadCarTuning(reader.Root(*document)) : CarTuning{};
}

}  // namespace game
