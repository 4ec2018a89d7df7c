// Edited content as a modder writes it, numbers far past anything the game can race included: every
// fault is one content error naming its file and JSON path, the race refuses to start with it, and
// validate lists it, through the built game on a copy of the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenes/game_content.h"
#include "support/racer_run.h"
#include "support/shipped_content.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the file as it stands; one that cannot be opened gives an empty string, which the JSON
// parser then rejects.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the shipped content with one file's document changed by `edit`, or its text by `rewrite`.
struct EditedContent {
  // The edit works on the parsed document and the rewrite on the resulting text, so the rewrite
  // comes last. It exists for faults a parsed document cannot carry, such as 1e400, which has no
  // double value. With an empty edit the shipped text reaches the rewrite unformatted, so searches
  // for text like "1200.0" still match.
  explicit EditedContent(const std::string& file, const std::function<void(json&)>& edit,
                         const std::function<void(std::string&)>& rewrite = {}) {
    test_support::CopyShippedContent(dir.path());
    const fs::path path = dir.path() / file;
    std::string text = ReadText(path);
    if (edit) {
      json document = json::parse(text);
      edit(document);
      text = document.dump();
    }
    if (rewrite) rewrite(text);
    // The whole file was read before this point because opening it for writing empties it. The
    // unnamed stream closes at the end of the statement, so the text is on disk before anything
    // loads the folder.
    std::ofstream(path) << text;
  }
  test_support::TempDir dir;
};

struct BoundCase {
  // Only labels the failure trace.
  std::string fault;
  std::string file;
  std::function<void(json&)> edit;
  std::string expected;  // the start of the first error the content gives
  // Empty by default, so rows that change the document can leave it out.
  std::function<void(std::string&)> rewrite = {};
};

TEST(ContentBoundsTest, NumbersPastWhatTheGameCanRaceAreContentErrors) {
  const json spot = {{"kind", "prop"}, {"at", 0.5}, {"offset", 0}};
  // The expected texts are prefixes: the parser's own wording or a printed limit may follow.
  // Doubles appear with six significant digits, so 4294967296.0 reads 4.29497e+09, while the
  // integer 2147483647 appears in full.
  const std::vector<BoundCase> cases = {
      {"a number beyond double range",
       "cars.json",
       {},
       "content/cars.json: not JSON: number overflow parsing '1e400' at line ",
       [](std::string& text) { text.replace(text.find("1200.0"), 6, "1e400"); }},
      {"a centre of mass far off the car", "cars.json",
       [](json& d) {
         d["centreOfMass"] = {0, 1e10, 0};
       },
       "content/cars.json: centreOfMass[1]: must lie within -2..2, found 1e+10"},
      {"a jump budget at the end of the int range", "ai_roster.json",
       [](json& d) { d["Levels"][5]["Carsdata"][0]["maxJumpCount"] = 2147483647; },
       "content/ai_roster.json: Levels[5].Carsdata[0].maxJumpCount: must lie within 0..100, found 2147483647"},
      {"a turn of 2^32 degrees", "modules.json", [](json& d) { d["modules"][0]["pieces"][1]["turn"] = 4294967296.0; },
       "content/modules.json: modules[0].pieces[1].turn: must lie within -1440..1440, found 4.29497e+09"},
      {"a drop of 3.4e38", "modules.json", [](json& d) { d["modules"][1]["pieces"][2]["drop"] = 3.4e38; },
       "content/modules.json: modules[1].pieces[2].drop: must be at most "},
      {"a thousand spots on one module", "modules.json",
       [&spot](json& d) {
         // The shipped list is replaced, not extended, so the count in the message is exactly
         // 1000.
         d["modules"][0]["spots"] = json::array();
         for (int i = 0; i < 1000; ++i) d["modules"][0]["spots"].push_back(spot);
       },
       "content/modules.json: modules[0].spots: 1000 spots, at most 16"},
      {"a long piece on a fine marker spacing", "modules.json", [](json& d) { d["markerSpacing"] = 0.001; },
       "content/modules.json: markerSpacing: must lie within 0.5..20, found 0.001"},
      {"a level of five hundred modules", "levels.json",
       [](json& d) {
         // Copies of the first record go in front until there are 500, so the reported count does
         // not depend on how many the shipped level has.
         json& records = d["Levels"][40]["trackData"];
         while (records.size() < 500) records.insert(records.begin(), records[0]);
       },
       "content/levels.json: Levels[40].trackData: 500 records, at most 40"},
      {"a module recorded far away", "levels.json",
       [](json& d) { d["Levels"][35]["trackData"][0]["position"][0] = 1e30; },
       "content/levels.json: Levels[35].trackData[0].position[0]: must lie within -100000..100000, found 1e+30"},
      {"a premade chain of a hundred modules", "premade_levels.json",
       [](json& d) {
         json& modules = d["levels"][0]["modules"];
         while (modules.size() < 100) modules.insert(modules.begin(), modules[0]);
       },
       "content/premade_levels.json: levels[0].modules: 100 modules, at most 40"},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.fault);
    const EditedContent content(c.file, c.edit, c.rewrite);
    const scenes::GameContent loaded = scenes::GameContent::Load(content.dir.path());
    // Stops here on an empty list, because the next line reads its first element.
    ASSERT_FALSE(loaded.errors.empty());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with the expected text.
    EXPECT_EQ(loaded.errors[0].ToString().rfind(c.expected, 0), 0u) << loaded.errors[0].ToString();

    test_support::TempDir data;
    const std::string folders = "--content-dir " + content.dir.path().string() + " --data-dir " + data.path().string();
    // The level raced need not be the one at fault: rows that break Levels[5] or Levels[35] must
    // stop level 41 as well.
    const test_support::RacerRun race = test_support::RunRacer(folders + " race --level 41");
    EXPECT_EQ(race.exitCode, 2);
    EXPECT_EQ(race.err.rfind("race: unreadable content: " + c.expected, 0), 0u) << race.err;
    const test_support::RacerRun validate = test_support::RunRacer(folders + " validate");
    // The two commands differ in exit code and stream: race gives 2 and writes to the error
    // stream, validate gives 1 and lists the fault on standard output. The leading newline in the
    // next check demands that the fault starts a line of its own.
    EXPECT_EQ(validate.exitCode, 1);
    EXPECT_NE(validate.out.find("\n" + c.expected), std::string::npos) << validate.out;
  }
}

// The content folder given to every command is the one raced: an edited copy that is sound races too.
TEST(ContentBoundsTest, ARaceRunsOnTheContentFolderItIsGiven) {
  // Levels count from 0 here and from 1 on the command line, so Levels[0] is what "--level 1"
  // races.
  const EditedContent content("ai_roster.json", [](json& d) {
    for (json& car : d["Levels"][0]["Carsdata"]) car["speed"] = 20.0;
  });
  test_support::TempDir data;
  const std::string folders = "--content-dir " + content.dir.path().string() + " --data-dir " + data.path().string();
  const test_support::RacerRun edited =
      test_support::RunRacer(folders + " race --level 1 --max-race-seconds 20 --json");
  // Each run has its own data folder, so nothing the first one saves can influence the second.
  test_support::TempDir otherData;
  const test_support::RacerRun shipped = test_support::RunRacer("--data-dir " + otherData.path().string() +
                                                                " race --level 1 --max-race-seconds 20 --json");
  ASSERT_EQ(edited.exitCode, 0) << edited.err;
  ASSERT_EQ(shipped.exitCode, 0) << shipped.err;
  // Equal hashes would mean the edited speeds never reached the race.
  EXPECT_NE(edited.json["poseHash"], shipped.json["poseHash"]);
}

}  // namespace
}  // namespace game
