// content/cars.json: the shipped tuning reads cleanly and faulty values are reported, keeping defaults.
#include <gtest/gtest.h>

#include "game/vehicle/car_tuning_json.h"

namespace game {
namespace {

// The tests feed JSON text or the shipped file through a JsonReader and look at two results: the
// CarTuning that comes back and the errors the reader has gathered. The caller owns the reader and
// passes it by reference, so its errors can still be read after this returns. Text that does not
// parse yields a default CarTuning.
CarTuning Read(std::string_view text, engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Parse(text);
  return document ? ReadCarTuning(reader.Root(*document)) : CarTuning{};
}

TEST(CarTuningTest, TheShippedFileReadsWithoutProblems) {
  engine::JsonReader reader{std::string(kCarTuningFile)};
  const CarTuning tuning = LoadCarTuning(kCarTuningPath, reader);
  for (const engine::ContentError& error : reader.errors()) ADD_FAILURE() << error.ToString();
  for (const float speed : tuning.playerSpeeds) {
    EXPECT_GE(speed, 10.f);
    EXPECT_LE(speed, 12.f);
  }
}

TEST(CarTuningTest, FaultyValuesAreReportedAndKeepTheirDefaults) {
  const CarTuning defaults;
  // The huge numbers, even 3e38, still fit a finite float, so they have to be caught by a range
  // check and not by overflow.
  const struct {
    const char* name;
    const char* text;
    // The path names the element when one value is at fault, as in playerSpeeds[1], and the whole
    // array when its count is wrong.
    const char* path;
  } cases[] = {
      {"three speeds", R"({"playerSpeeds": [10, 11, 12]})", "playerSpeeds"},
      {"a zero speed", R"({"playerSpeeds": [10, 0, 11, 12]})", "playerSpeeds[1]"},
      {"traction above one", R"({"tractionControl": 1.5})", "tractionControl"},
      {"negative torque", R"({"fullTorque": -1})", "fullTorque"},
      {"a word for a number", R"({"steerHelper": "lots"})", "steerHelper"},
      {"a misspelt key", R"({"downForce": 2})", "downForce"},
      {"an ejection threshold the steering value cannot pass", R"({"ejectionThresold": 1.5})", "ejectionThresold"},
      // Far outside the body the car's path search reads garbage.
      {"a centre of mass far off the car", R"({"centreOfMass": [0, 1e10, 0]})", "centreOfMass[1]"},
      {"a speed no physics step keeps up with", R"({"playerSpeeds": [10, 10.5, 1e30, 12]})", "playerSpeeds[2]"},
      {"torque beyond any engine", R"({"fullTorque": 3e38})", "fullTorque"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::JsonReader reader{"cars.json"};
    const CarTuning tuning = Read(c.text, reader);
    bool named = false;
    // One error with the exact path is enough; further errors do not fail the case.
    for (const engine::ContentError& error : reader.errors()) named |= error.jsonPath == c.path;
    EXPECT_TRUE(named);
    // One bad speed drops the whole array, so [10, 0, 11, 12] leaves all the default speeds. Each
    // text sets a single key, which is why the other fields must equal their defaults in every
    // case too.
    EXPECT_EQ(tuning.playerSpeeds, defaults.playerSpeeds);
    EXPECT_EQ(tuning.tractionControl, defaults.tractionControl);
    EXPECT_EQ(tuning.fullTorque, defaults.fullTorque);
    EXPECT_EQ(tuning.steerHelper, defaults.steerHelper);
  }
}

}  // namespace
}  // namespace game
