/*
 * Turns the parsed JSON of the car tuning into a CarTuning. Reading starts from the built-in
 * defaults and overwrites them field by field, so a bad entry costs only that entry. LoadCarTuning
 * parses the document and hands its root to ReadCarTuning, which checks the member names, then the
 * speeds, then the remaining values against the limits below.
 */
#include "game/vehicle/car_tuning_json.h"

#include <string>

namespace game {

using engine::JsonNode;

namespace {

// Sane ranges of the car's physics; far past them the body's integration and the path search break down.
constexpr float kFastestCar = 100.f;        // units per second
constexpr float kLargestTorque = 100000.f;  // newton metres
// Bounds downforce and also ejectionForce, which is a length scale rather than newtons.
constexpr float kLargestForce = 10000.f;    // newtons
constexpr float kLargestRate = 1000.f;
// The centre of mass stays within a few units of the body of about 1 x 0.6 x 2.
constexpr float kCentreOfMassReach = 2.f;  // units

// The current value goes in as the fallback, so a failed read leaves the field as it was.
void ReadInRange(const JsonNode& root, std::string_view key, float min, float max, float& value) {
  value = root.RequiredWithin(key, min, max, value);
}

}  // namespace

CarTuning ReadCarTuning(const JsonNode& root) {
  CarTuning tuning;
  if (!root.IsObject()) return tuning;
  // A new tuning field needs its key in this list as well as a read below, or the file that sets
  // it is reported.
  root.RejectUnknownMembers({"playerSpeeds", "fullTorque", "tractionControl", "slipLimit", "steerHelper", "downforce",
                             "centreOfMass", "lateralSpeed", "releaseHardness", "dragControl", "ejectionThresold",
                             "ejectionForce", "flyingSpeed", "fallSpeed", "flyingRotationControl"});
  if (const std::optional<JsonNode> speeds = root.Member("playerSpeeds", true)) {
    const std::vector<JsonNode> entries = speeds->Elements();
    // The index below also runs over the four defaults, so a list of another length is dropped
    // whole: three speeds leave all four defaults standing.
    if (speeds->value().is_array() && entries.size() != tuning.playerSpeeds.size()) {
      speeds->Report(std::to_string(entries.size()) + " speeds, expected 4");
    } else {
      for (size_t i = 0; i < entries.size(); ++i) {
        // An unusable entry falls back to that car's own default, which is positive and so passes
        // the next check.
        const float speed = entries[i].GetWithin(0.f, kFastestCar).value_or(tuning.playerSpeeds[i]);
        // The range starts at 0, so a speed of zero has to be turned away here.
        if (speed > 0.f) {
          tuning.playerSpeeds[i] = speed;
        } else {
          entries[i].Report("a speed must be positive");
        }
      }
    }
  }
  ReadInRange(root, "fullTorque", 0.f, kLargestTorque, tuning.fullTorque);
  ReadInRange(root, "tractionControl", 0.f, 1.f, tuning.tractionControl);
  ReadInRange(root, "slipLimit", 0.f, 1.f, tuning.slipLimit);
  ReadInRange(root, "steerHelper", 0.f, 1.f, tuning.steerHelper);
  ReadInRange(root, "downforce", 0.f, kLargestForce, tuning.downforce);
  tuning.centreOfMass = root.RequiredWithin("centreOfMass", engine::Vector3{-kCentreOfMassReach},
                                            engine::Vector3{kCentreOfMassReach}, tuning.centreOfMass);
  ReadInRange(root, "lateralSpeed", 0.f, kFastestCar, tuning.lateralSpeed);
  ReadInRange(root, "releaseHardness", 0.f, kLargestRate, tuning.releaseHardness);
  ReadInRange(root, "dragControl", 0.f, kLargestRate, tuning.dragControl);
  // The steering value never exceeds 1: a higher threshold could never throw a car off.
  ReadInRange(root, "ejectionThresold", 0.f, 1.f, tuning.ejectionThresold);
  ReadInRange(root, "ejectionForce", 0.f, kLargestForce, tuning.ejectionForce);
  ReadInRange(root, "flyingSpeed", 0.f, kFastestCar, tuning.flyingSpeed);
  ReadInRange(root, "fallSpeed", 0.f, kFastestCar, tuning.fallSpeed);
  ReadInRange(root, "flyingRotationControl", 0.f, kLargestRate, tuning.flyingRotationControl);
  return tuning;
}

CarTuning LoadCarTuning(const std::filesystem::path& path, engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Load(path);
  return document ? ReadCarTuning(reader.Root(*document)) : CarTuning{};
}

}  // namespace game
