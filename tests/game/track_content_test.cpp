/*
 * Checks reading, validating and writing the level catalogue and the car roster, on fixtures, on
 * data built in memory and on the shipped files. The loaders return what they could read and
 * collect problems in the JsonReader they are given, so the tests look at the returned data, at
 * the reader's messages in order, or at both. The writers are checked by reading their text back
 * and by comparing it with the shipped files byte for byte. The roster tests at the end tie the
 * shipped file to BuildDefaultRoster and its values to the ranges the spawner keeps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/track/ai_data_json.h"
#include "game/track/default_roster.h"
#include "game/track/levels_data_json.h"

namespace game {
namespace {

const std::string kFixtures = SLIDE_TEST_FIXTURES "/track/";

// Binary mode keeps line ends as they are on disk, since the result is compared with the writers'
// output character by character.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Messages(const engine::JsonReader& reader) {
  std::vector<std::string> lines;
  for (const engine::ContentError& error : reader.errors()) lines.push_back(error.ToString());
  return lines;
}

// InitTotalLevels writes an engine log line per entry; the tests here have no use for them.
class TrackContentTest : public ::testing::Test {
 protected:
  engine::LogCapture engineLog{engine::LogCapture::Channel::Engine};
};

// An empty expected list means the fixture must load without a problem.
struct FixtureCase {
  std::string fixture;
  std::vector<std::string> expected;
};

TEST_F(TrackContentTest, CatalogueProblemsAreAllListedWithFileAndPath) {
  // A fault does not end the reading: levels_wrong_type.json yields seven messages from three
  // entries. A vector of the wrong length is named once as a whole, a wrong number inside one by
  // its index, as in size[1].
  const std::vector<FixtureCase> cases = {
      {"levels_unknown_kind.json",
       {"content/levels.json: Levels[1].trackData[1].trackType: unknown kind \"Spiral_9\""}},
      {"levels_missing_field.json",
       {"content/levels.json: Levels[0].sceneName: missing field",
        "content/levels.json: Levels[1].trackData[0].rotation: missing field"}},
      {"levels_wrong_type.json",
       {"content/levels.json: Levels[0].levelName: expected a string, found number",
        "content/levels.json: Levels[0].sceneName: unknown kind \"GameplayCity\"",
        "content/levels.json: Levels[0].trackData: expected an array, found object",
        "content/levels.json: Levels[1].trackData[0].position: expected [x, y, z], found string",
        "content/levels.json: Levels[1].trackData[0].rotation: expected [x, y, z], found an array of 2",
        "content/levels.json: Levels[1].trackData[0].size[1]: expected a number, found string",
        "content/levels.json: Levels[2]: expected an object, found string"}},
  };
  for (const FixtureCase& c : cases) {
    // The reader's label, not the path of the fixture, is what the messages begin with. A new
    // reader per fixture is needed because errors add up in it.
    engine::JsonReader reader(std::string{kLevelsDataFile});
    LoadLevelsData(kFixtures + c.fixture, reader);
    EXPECT_EQ(Messages(reader), c.expected) << c.fixture;
  }
}

TEST_F(TrackContentTest, FaultyCatalogueEntriesKeepTheirPlaceAndTheirGoodValues) {
  engine::JsonReader reader(std::string{kLevelsDataFile});
  const LevelsData data = LoadLevelsData(kFixtures + "levels_unknown_kind.json", reader);
  ASSERT_EQ(data.Levels.size(), 2u);
  // The record with the unknown kind stays in the list at index 1, so the one after it keeps its
  // index and StraightWay_3 is still the third.
  ASSERT_EQ(data.Levels[1].trackData.size(), 3u);
  EXPECT_EQ(data.Levels[1].levelName, "关卡 1");
  EXPECT_EQ(data.Levels[1].trackData[0].trackType, TrackType::U_Turn);
  EXPECT_EQ(data.Levels[1].trackData[0].rotation, engine::Vector3(0.f, 90.f, 0.f));
  EXPECT_EQ(data.Levels[1].trackData[2].trackType, TrackType::StraightWay_3);

  engine::JsonReader wrong(std::string{kLevelsDataFile});
  const LevelsData partial = LoadLevelsData(kFixtures + "levels_wrong_type.json", wrong);
  ASSERT_EQ(partial.Levels.size(), 3u);
  // Unreadable fields keep their defaults: the unknown scene name leaves VelomarRacing_New, and
  // the entry that was a string is still there with an empty name.
  EXPECT_EQ(partial.Levels[0].sceneName, SceneName::VelomarRacing_New);
  EXPECT_EQ(partial.Levels[1].sceneName, SceneName::NeonGamplay);
  EXPECT_EQ(partial.Levels[2].levelName, "");
}

TEST_F(TrackContentTest, BrokenOrMissingFilesAreReportedNotCrashedOn) {
  // One reader serves both loads, so its messages add up. They carry the catalogue's label even
  // for the roster; the path of the absent file is in the text.
  engine::JsonReader reader(std::string{kLevelsDataFile});
  EXPECT_TRUE(LoadLevelsData(kFixtures + "levels_not_json.json", reader).Levels.empty());
  EXPECT_TRUE(LoadAIData(kFixtures + "absent.json", reader).Levels.empty());
  const std::vector<std::string> messages = Messages(reader);
  ASSERT_EQ(messages.size(), 2u);
  // rfind from position 0 tests for a prefix; the rest of the message is the parser's own wording
  // and is left open.
  EXPECT_EQ(messages[0].rfind("content/levels.json: not JSON: parse error at line 4, column 3: ", 0), 0u)
      << messages[0];
  EXPECT_EQ(messages[1], "content/levels.json: cannot be read: no such file " + kFixtures + "absent.json");
}

TEST_F(TrackContentTest, RosterProblemsAreAllListedWithFileAndPath) {
  // Counts of 0 and 16 lie just outside the range of 1 to 15. Field names are case-sensitive:
  // jumpdelay is reported as unknown and jumpDelay as missing as well.
  const std::vector<FixtureCase> cases = {
      {"roster_short.json", {}},
      {"roster_car_counts.json",
       {"content/ai_roster.json: Levels[0].Carsdata: 0 cars, expected 1 to 15",
        "content/ai_roster.json: Levels[1].Carsdata: 16 cars, expected 1 to 15"}},
      {"roster_wrong_type.json",
       {"content/ai_roster.json: Levels[0].Carsdata[0].typeOfAI: unknown kind \"genius\"",
        "content/ai_roster.json: Levels[0].Carsdata[0].speed: expected a number, found string",
        "content/ai_roster.json: Levels[0].Carsdata[0].maxJumpCount: expected an integer, found 4.5",
        "content/ai_roster.json: Levels[0].Carsdata[1].jumpdelay: unknown field",
        "content/ai_roster.json: Levels[0].Carsdata[1].fallSpeed: missing field",
        "content/ai_roster.json: Levels[0].Carsdata[1].jumpDelay: missing field",
        "content/ai_roster.json: Levels[1].Carsdata: expected an array, found string"}},
  };
  for (const FixtureCase& c : cases) {
    engine::JsonReader reader(std::string{kAIDataFile});
    LoadAIData(kFixtures + c.fixture, reader);
    EXPECT_EQ(Messages(reader), c.expected) << c.fixture;
  }
}

TEST_F(TrackContentTest, RosterShorterThanTheCatalogueIsReported) {
  engine::JsonReader reader(std::string{kAIDataFile});
  const AIData roster = LoadAIData(kFixtures + "roster_short.json", reader);
  ASSERT_EQ(roster.Levels.size(), 2u);
  EXPECT_EQ(roster.Levels[1].Carsdata[0].typeOfAI, TypeOfAI::dynamicJumps);
  EXPECT_FLOAT_EQ(roster.Levels[1].Carsdata[0].speed, 7.5f);

  // InitTotalLevels adds to what is there: 2 entries match the roster of 2, and 1 more makes 3,
  // one beyond it. The check before the second call shows that equal lengths are accepted.
  LevelsData catalogue;
  catalogue.InitTotalLevels(2);
  CheckRosterCoversCatalogue(roster, catalogue, reader);
  EXPECT_TRUE(reader.ok());
  catalogue.InitTotalLevels(1);
  CheckRosterCoversCatalogue(roster, catalogue, reader);
  EXPECT_EQ(
      Messages(reader),
      std::vector<std::string>{"content/ai_roster.json: Levels: 2 entries, fewer than the 3 levels of the catalogue"});
}

TEST_F(TrackContentTest, CompletenessWantsEveryLevelWithWhatItsKindNeeds) {
  LevelsData data;
  data.InitTotalLevels(32);
  // Entry 5 is premade and needs a name; 30 and 31 are generated and need at least two records, a
  // module and the start. So 1 record is reported and 2 pass, and premade entries without records
  // are no problem.
  data.Levels[5].levelName.clear();
  data.Levels[30].trackData.resize(1);
  data.Levels[31].trackData.resize(2);
  engine::JsonReader reader(std::string{kLevelsDataFile});
  ValidateLevelsComplete(data, reader);
  EXPECT_EQ(Messages(reader),
            (std::vector<std::string>{
                "content/levels.json: Levels: 32 entries, the catalogue needs 100",
                "content/levels.json: Levels[5].levelName: a premade level needs the name of its template",
                "content/levels.json: Levels[30].trackData: a generated level needs a module and the start record, "
                "found 1 records",
            }));

  // 32 and 70 make 102 entries, two over the limit; the document still parses and the surplus is
  // reported once.
  data.InitTotalLevels(70);
  engine::JsonReader tooMany(std::string{kLevelsDataFile});
  const std::string text = WriteLevelsData(data);
  const auto document = tooMany.Parse(text);
  ASSERT_TRUE(document);
  // Only the entries the catalogue can hold are read.
  EXPECT_EQ(ReadLevelsData(tooMany.Root(*document)).Levels.size(), 100u);
  EXPECT_EQ(Messages(tooMany), std::vector<std::string>{"content/levels.json: Levels: 102 entries, at most 100"});
}

TEST_F(TrackContentTest, WrittenCatalogueReadsBackTheSame) {
  LevelsData data;
  data.Levels.push_back({"Level_01", SceneName::GameplyCity, {}});
  data.InitTotalLevels(1);
  // The values aim at the writer's four decimals: 1.23456 becomes 1.2346, 89.99999 becomes 90.0,
  // and -0 loses its sign.
  data.Levels[1].trackData.push_back(
      {TrackType::Turn_Right3_01, {1.23456f, -0.f, 300.f}, {0.f, 89.99999f, 0.f}, {1.f, 1.f, 1.f}});
  data.Levels[1].trackData.push_back({TrackType::StraightWay_3, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}});

  const std::string text = WriteLevelsData(data);
  EXPECT_NE(text.find("\"position\": [1.2346, 0.0, 300.0],\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"rotation\": [0.0, 90.0, 0.0],\n"), std::string::npos) << text;

  engine::JsonReader reader(std::string{kLevelsDataFile});
  const auto document = reader.Parse(text);
  ASSERT_TRUE(document);
  const LevelsData read = ReadLevelsData(reader.Root(*document));
  EXPECT_TRUE(reader.ok()) << ::testing::PrintToString(Messages(reader));
  ASSERT_EQ(read.Levels.size(), 2u);
  EXPECT_EQ(read.Levels[0].sceneName, SceneName::GameplyCity);
  EXPECT_EQ(read.Levels[1].levelName, "关卡 1");
  EXPECT_EQ(read.Levels[1].trackData[0].trackType, TrackType::Turn_Right3_01);
  EXPECT_EQ(read.Levels[1].trackData[0].position, engine::Vector3(1.2346f, 0.f, 300.f));
  // Rounding happens on the first write, so writing the rounded data again must give the same
  // text; otherwise loading and saving would change the file.
  EXPECT_EQ(WriteLevelsData(read), text);
}

TEST_F(TrackContentTest, ShippedCatalogueHasThePremadeLevelsAndRewritesUnchanged) {
  engine::JsonReader reader(std::string{kLevelsDataFile});
  const LevelsData data = LoadLevelsData(std::string{kLevelsDataPath}, reader);
  EXPECT_TRUE(reader.ok()) << ::testing::PrintToString(Messages(reader));
  ASSERT_GE(data.Levels.size(), static_cast<size_t>(LevelsData::kPremadeLevelCount));
  for (int i = 0; i < LevelsData::kPremadeLevelCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Level_%02d", i + 1);
    EXPECT_EQ(data.Levels[i].levelName, name);
  }
  // Entries the authoring command has not written yet are the only gap allowed.
  ValidateLevelsComplete(data, reader);
  // A short catalogue is reported against the list itself, with the path Levels. A fault in an
  // entry, such as Levels[5].levelName, has another path and fails here.
  for (const engine::ContentError& error : reader.errors()) EXPECT_EQ(error.jsonPath, "Levels") << error.ToString();
  EXPECT_EQ(WriteLevelsData(data), ReadText(std::string{kLevelsDataPath}));
}

TEST_F(TrackContentTest, ShippedRosterIsTheDefaultRosterAndCoversTheCatalogue) {
  EXPECT_EQ(ReadText(std::string{kAIDataPath}), WriteAIData(BuildDefaultRoster()))
      << "content/ai_roster.json is out of date: write it again from BuildDefaultRoster()";
  engine::JsonReader reader(std::string{kAIDataFile});
  const AIData roster = LoadAIData(std::string{kAIDataPath}, reader);
  // The catalogue gets its own reader, so the final ok() speaks for the roster and its coverage
  // alone.
  engine::JsonReader catalogueReader(std::string{kLevelsDataFile});
  const LevelsData catalogue = LoadLevelsData(std::string{kLevelsDataPath}, catalogueReader);
  ASSERT_EQ(roster.Levels.size(), static_cast<size_t>(LevelsData::kLevelCount));
  CheckRosterCoversCatalogue(roster, catalogue, reader);
  EXPECT_TRUE(reader.ok()) << ::testing::PrintToString(Messages(reader));
}

// What the spawner does with the values decides what the content must hold: from level number 3 on it
// replaces speeds of 9 or less, and it replaces jump budgets below 5 with 8 to 14.
TEST_F(TrackContentTest, DefaultRosterRisesWithTheLevelInTheRangesTheSpawnerKeeps) {
  const AIData roster = BuildDefaultRoster();
  ASSERT_EQ(roster.Levels.size(), 100u);
  // Lower limits for the first level; after each level they become that level's own values, so car
  // count, speeds and jump budget may stay or rise but not fall.
  size_t previousCount = 1;
  int previousJumps = 5;
  float previousSlowest = 7.f;
  float previousFastest = 7.f;
  for (size_t i = 0; i < roster.Levels.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "level " << i);
    const std::vector<AIData::CarsData>& cars = roster.Levels[i].Carsdata;
    ASSERT_GE(cars.size(), previousCount);
    ASSERT_LE(cars.size(), 15u);
    // Starting from the far ends lets min and max settle on the level's real range. A car faster
    // than 14 still shows in fastest, and one slower than 7 in slowest.
    float slowest = 14.f;
    float fastest = 7.f;
    for (const AIData::CarsData& car : cars) {
      if (i < 3) {
        EXPECT_LE(car.speed, 8.f);
      } else {
        EXPECT_GT(car.speed, 9.f);
      }
      EXPECT_GE(car.maxJumpCount, previousJumps);
      EXPECT_NEAR(car.jumpDelay, 10.f, 1.f);
      if (i < 4) {
        EXPECT_EQ(car.typeOfAI, TypeOfAI::wayPointOnly);
      }
      slowest = std::min(slowest, car.speed);
      fastest = std::max(fastest, car.speed);
    }
    EXPECT_GE(slowest, previousSlowest);
    EXPECT_GE(fastest, previousFastest);
    EXPECT_LE(fastest, 14.f);
    previousCount = cars.size();
    // The first car stands for the level; front() is valid because the count was asserted to be at
    // least 1.
    previousJumps = cars.front().maxJumpCount;
    previousSlowest = slowest;
    previousFastest = fastest;
  }
  const std::vector<AIData::CarsData>& last = roster.Levels.back().Carsdata;
  EXPECT_EQ(last.size(), 15u);
  // More than 7 of the 15 cars means at least 8, a majority.
  EXPECT_GT(std::count_if(last.begin(), last.end(),
                          [](const AIData::CarsData& car) { return car.typeOfAI == TypeOfAI::smartAI; }),
            7);
}

}  // namespace
}  // namespace game
