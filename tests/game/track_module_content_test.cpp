/*
 * Checks the shipped module catalogue and hand-laid levels, and how their readers cope with
 * damaged documents. The fault tests parse a shipped document, damage a copy, read it and compare
 * the messages gathered by the JsonReader with the expected list. The other tests take the shipped
 * levels through their rules, then through the templates registered from them, and build each one
 * in a scene to measure its joints, slope and height. Modules are listed from the finish upwards,
 * with "Start_Module" last, and spots refer to them by index in that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/track/levels_data_json.h"
#include "game/track/premade_levels.h"
#include "game/track/premade_levels_json.h"
#include "game/track/track_type.h"
#include "track_slide_helpers.h"

namespace game {
namespace {

using nlohmann::json;

// Reads the whole file and parses it without going through the game's loader, so the tests can
// edit the raw document. A file that cannot be opened gives empty text, on which json::parse
// throws and fails the test. The braces around the stream's argument matter: with parentheses the
// line would declare a function.
json ShippedDocument(std::string_view path) {
  std::ifstream in{std::string(path)};
  return json::parse(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// Flattens each error to one "file: path: message" line, in the order reported, so a failed
// comparison prints readable text.
std::vector<std::string> Messages(const engine::JsonReader& reader) {
  std::vector<std::string> lines;
  for (const engine::ContentError& error : reader.errors()) lines.push_back(error.ToString());
  return lines;
}

// One way to spoil a document: damage edits the copy in place, and expected is the full list of
// messages in order, so an extra or reordered message fails too.
struct FaultCase {
  std::string fault;
  std::function<void(json&)> damage;
  std::vector<std::string> expected;
};

// A fault must be reported and still leave a usable catalogue: each known module is present with
// at least one piece, and each known finish can be found, even where the document dropped or
// emptied the entry.
TEST(ModuleCatalogueTest, FaultsAreReportedWithFileAndPathAndEveryModuleStillStands) {
  // Some edits rightly give two messages. Renaming modules[0] to "Spiral_9" reports the unknown
  // name and also that "Curve_Veriation_1" is now missing; listing a name twice likewise leaves
  // the overwritten one missing.
  const std::vector<FaultCase> cases = {
      {"unknown piece kind",
       [](json& d) { d["modules"][3]["pieces"][1]["kind"] = "spiral"; },
       {"content/modules.json: modules[3].pieces[1].kind: unknown kind \"spiral\""}},
      {"missing width",
       [](json& d) { d["crossSection"].erase("width"); },
       {"content/modules.json: crossSection.width: missing field"}},
      {"misspelt length",
       [](json& d) {
         // The value is copied to the misspelt key before the right one is erased, so one typing
         // slip shows up as an unknown field and a missing field.
         json& piece = d["modules"][6]["pieces"][0];
         piece["lenght"] = piece["length"];
         piece.erase("length");
       },
       {"content/modules.json: modules[6].pieces[0].lenght: unknown field",
        "content/modules.json: modules[6].pieces[0].length: missing field"}},
      {"arc tighter than the slide",
       [](json& d) { d["modules"][0]["pieces"][1]["radius"] = 2; },
       {"content/modules.json: modules[0].pieces[1].radius: must be more than half the slide's width (3), found 2"}},
      {"arc without a turn",
       [](json& d) { d["modules"][0]["pieces"][1]["turn"] = 0; },
       {"content/modules.json: modules[0].pieces[1].turn: must not be 0: a straight piece says so"}},
      {"end too flat for the joints",
       [](json& d) { d["modules"][6]["pieces"][0]["drop"] = 0.6; },
       {"content/modules.json: modules[6].pieces[0].drop: grade 0.025 is too flat beside the join grade 0.12 (at least "
        "0.04)"}},
      {"climbing piece",
       [](json& d) { d["modules"][1]["pieces"][2]["drop"] = -1; },
       {"content/modules.json: modules[1].pieces[2].drop: must be more than 0, found -1"}},
      {"no pieces",
       [](json& d) { d["modules"][2]["pieces"] = json::array(); },
       {"content/modules.json: modules[2].pieces: no pieces"}},
      {"unknown module",
       [](json& d) { d["modules"][0]["name"] = "Spiral_9"; },
       {"content/modules.json: modules[0].name: unknown module \"Spiral_9\"",
        "content/modules.json: modules: missing module \"Curve_Veriation_1\""}},
      {"module listed twice",
       [](json& d) { d["modules"][1]["name"] = "Curve_Veriation_1"; },
       {"content/modules.json: modules[1].name: module \"Curve_Veriation_1\" is listed twice",
        "content/modules.json: modules: missing module \"Curve_Veriation_4\""}},
      {"spot off the module",
       [](json& d) { d["modules"][0]["spots"][0]["at"] = 1.5; },
       {"content/modules.json: modules[0].spots[0].at: must lie within 0..1, found 1.5"}},
      {"spot of an unknown kind",
       [](json& d) { d["modules"][0]["spots"][0]["kind"] = "ramp"; },
       {"content/modules.json: modules[0].spots[0].kind: unknown kind \"ramp\""}},
      {"pool under the run-out",
       [](json& d) { d["finishes"][0]["pool"]["distance"] = 2; },
       {"content/modules.json: finishes[0].pool.distance: must be more than the run-out's length (3), found 2"}},
      {"missing finish",
       [](json& d) { d["finishes"].erase(3); },
       {"content/modules.json: finishes: missing finish \"Finish_4\""}},
  };
  const json shipped = ShippedDocument(kModuleCataloguePath);
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.fault);
    // A fresh copy per case keeps damage from piling up; several cases erase entries, which would
    // shift the indices the later ones use.
    json document = shipped;
    c.damage(document);
    engine::JsonReader reader{std::string(kModuleCatalogueFile)};
    const ModuleCatalogue catalogue = ReadModuleCatalogue(reader.Root(document));
    EXPECT_EQ(Messages(reader), c.expected);
    // Walks the names the catalogue must hold, not those in the damaged document, so a module lost
    // from the document is still looked for.
    for (const std::string& name : ModuleCatalogue::ModuleNames()) {
      const ModuleDescription* module = catalogue.FindModule(name);
      ASSERT_NE(module, nullptr) << name;
      EXPECT_FALSE(module->pieces.empty()) << name;
    }
    for (const std::string& name : ModuleCatalogue::FinishNames()) {
      EXPECT_NE(catalogue.FindFinish(name), nullptr) << name;
    }
  }
}

// An unreadable file counts as a single error rather than one per absent module, and the catalogue
// still has its full number of modules and finishes.
TEST(ModuleCatalogueTest, AnUnreadableFileStillGivesAPlainSlide) {
  engine::JsonReader reader{std::string(kModuleCatalogueFile)};
  const ModuleCatalogue catalogue = LoadModuleCatalogue(SLIDE_TEST_FIXTURES "/track/no_such_modules.json", reader);
  ASSERT_EQ(reader.errors().size(), 1u);
  EXPECT_NE(reader.errors()[0].message.find("cannot be read"), std::string::npos);
  EXPECT_EQ(catalogue.modules.size(), ModuleCatalogue::ModuleNames().size());
  EXPECT_EQ(catalogue.finishes.size(), 4u);
}

// The layout generator's rules, which the hand-laid levels keep too.
bool IsStraightOrTurn(const std::string& name) {
  // Names that are not track kinds, such as "Start_Module", come out false. The comparison leans
  // on the enum order, where the straights and turns run from StraightWay_3 to the last value.
  const std::optional<TrackType> kind = ParseTrackType(name);
  return kind && static_cast<int>(*kind) >= static_cast<int>(TrackType::StraightWay_3);
}

// Holds the shipped levels to the rules of generated layouts, and checks that the levels data has
// the same names at the same indices. It may hold further levels after these thirty.
TEST(PremadeLevelsTest, ShippedLevelsKeepTheLayoutRulesAndMatchTheCatalogue) {
  engine::JsonReader reader{std::string(kPremadeLevelsFile)};
  const PremadeLevels premade = LoadPremadeLevels(kPremadeLevelsPath, slide_test::ShippedCatalogue(), reader);
  EXPECT_EQ(Messages(reader), std::vector<std::string>{});
  engine::LogCapture quiet(engine::LogCapture::Channel::Engine);
  engine::JsonReader levelsReader{std::string(kLevelsDataFile)};
  const LevelsData levels = LoadLevelsData(kLevelsDataPath, levelsReader);

  ASSERT_EQ(premade.levels.size(), 30u);
  for (size_t i = 0; i < premade.levels.size(); ++i) {
    const PremadeLevel& level = premade.levels[i];
    SCOPED_TRACE(level.name);
    const std::string number = std::to_string(i + 1);
    // Pads to two digits: index 0 gives "Level_01" and index 9 gives "Level_10".
    EXPECT_EQ(level.name, "Level_" + std::string(number.size() < 2 ? "0" : "") + number);
    ASSERT_GT(levels.Levels.size(), i);
    EXPECT_EQ(levels.Levels[i].levelName, level.name);

    ASSERT_GE(level.modules.size(), 2u);
    EXPECT_EQ(level.modules.back(), "Start_Module");
    // Leaves out the closing "Start_Module", which is not a track kind and would fail the checks
    // below. The size check above keeps end() - 1 valid.
    const std::vector<std::string> slide(level.modules.begin(), level.modules.end() - 1);
    const size_t count = slide.size();
    // Short slides first, full-length ones from level 21 on.
    const size_t fewest = i < 20 ? 8 : 15;
    // Together the two limits allow 8 to 12 modules in levels 1 to 5, 8 to 19 in levels 6 to 20,
    // and 15 to 19 from level 21 on.
    const size_t most = i < 5 ? 12 : 19;
    EXPECT_TRUE(count >= fewest && count <= most) << count;
    const auto isSpiral = [](const std::string& m) {
      const std::optional<TrackType> kind = ParseTrackType(m);
      return kind && IsSpiral(*kind);
    };
    EXPECT_GE(std::count_if(slide.begin(), slide.end(), isSpiral), 2);
    for (size_t m = 0; m < count; ++m) {
      EXPECT_TRUE(ParseTrackType(slide[m])) << slide[m];
      if (!IsStraightOrTurn(slide[m])) continue;
      EXPECT_TRUE(m > 0 && m + 1 < count) << "a straight or turn at an end: " << m;
      // Looking back is enough: a pair side by side is caught when the loop reaches its second
      // member.
      if (m > 0) {
        EXPECT_FALSE(IsStraightOrTurn(slide[m - 1])) << "straights or turns side by side at " << m;
      }
    }
    if (i == 0) {
      EXPECT_TRUE(std::any_of(level.spots.begin(), level.spots.end(),
                              [](const PremadeSpot& s) { return s.spot.kind == SpotKind::tutorialSwipe; }));
    }
  }
}

// Registers the shipped levels before each test, so that they can be loaded by name or built
// directly.
class PremadeTemplatesTest : public slide_test::SlideScene {
 protected:
  void SetUp() override {
    // GoogleTest calls only the overriding SetUp, so the base scene has to be set up by hand, and
    // before the templates are registered.
    SlideScene::SetUp();
    engine::JsonReader reader{std::string(kPremadeLevelsFile)};
    premade = LoadPremadeLevels(kPremadeLevelsPath, slide_test::ShippedCatalogue(), reader);
    RegisterPremadeLevels(premade, templates);
  }

  PremadeLevels premade;
};

// Makes each level in two ways, by instantiating its registered recipe and by BuildPremadeLevel.
// The first copy shows names and order, the second gives the modules whose paths are measured.
TEST_F(PremadeTemplatesTest, EveryLevelHangsItsModulesFromItsFinishUpToTheStart) {
  for (const PremadeLevel& level : premade.levels) {
    SCOPED_TRACE(level.name);
    const auto recipe = engine::Resources::Load("Levels/" + level.name);
    ASSERT_NE(recipe, nullptr);
    engine::GameObject& root = engine::Instantiate(*recipe);
    EXPECT_EQ(root.name(), level.name + "(Clone)");
    // The finish takes child 0, so module m is child m + 1 and the root has one child more than
    // the level has modules.
    ASSERT_EQ(root.transform().childCount(), static_cast<int>(level.modules.size()) + 1);
    EXPECT_EQ(root.transform().GetChild(0)->gameObject().name(), level.finish + "(Clone)");
    for (size_t m = 0; m < level.modules.size(); ++m) {
      EXPECT_EQ(root.transform().GetChild(static_cast<int>(m) + 1)->gameObject().name(), level.modules[m] + "(Clone)");
    }
    engine::Destroy(root);

    const BuiltLevel built = BuildPremadeLevel(engine::SceneManager::GetActiveScene(), level, templates);
    ASSERT_EQ(built.modules.size(), level.modules.size());
    // A path runs downhill, so the bottom end of module m has to meet the top of module m - 1, the
    // one below it, with a gap under 1.
    for (size_t m = 1; m < built.modules.size(); ++m) {
      EXPECT_LT(engine::Vector::Distance(built.modules[m]->Path().back(), built.modules[m - 1]->Path().front()), 1.f);
    }
    const std::vector<engine::Vector3> path = slide_test::RacePath(built.modules);
    // Each point may lie at most 0.001 above the one before it, which allows for rounding but not
    // for a climb.
    for (size_t p = 1; p < path.size(); ++p) ASSERT_LE(path[p].y, path[p - 1].y + 1e-3f) << "point " << p << " climbs";
    EXPECT_GE(slide_test::Clearance(path, 20.f, 7.f), 4.f);
    // groundDepth counts downwards, so it is negated to give a height. With a depth of 5 the
    // ground is at -5, and the path would have to start at 55 or higher. The lookup relies on the
    // finish being in the catalogue.
    const float ground = -slide_test::ShippedCatalogue().FindFinish(level.finish)->groundDepth;
    EXPECT_GE(path.front().y - ground, 60.f);

    for (const PremadeSpot& spot : level.spots) {
      // The spot's index fits built.modules only because the size check above proved that no
      // module was skipped. The search goes by kind, so it shows that such a spot exists, not how
      // many there are.
      const engine::Transform* spots = built.modules[static_cast<size_t>(spot.module)]->transform().Find("Spots");
      ASSERT_NE(spots, nullptr);
      EXPECT_NE(spots->Find("Spot_" + std::string(ToString(spot.spot.kind))), nullptr)
          << "module " << spot.module << " lacks its " << ToString(spot.spot.kind);
    }
    engine::Destroy(*built.root);
    engine.Frame();
  }
}

// Four names give three modules, and "Spiral_1" joins straight onto the curve below the gap. The
// spot's index still counts the names in the level: 2 means "Spiral_1", although that module is
// built.modules[1].
TEST_F(PremadeTemplatesTest, AModuleNameWithNoTemplatePlacesNothingAndTheChainCarriesOn) {
  PremadeLevel level;
  level.name = "Broken";
  level.modules = {"Curve_Veriation_1", "Spiral_9", "Spiral_1", "Start_Module"};
  level.spots = {{2, {SpotKind::obstacle, 0.5f, 1.f}}};
  const BuiltLevel built = BuildPremadeLevel(engine::SceneManager::GetActiveScene(), level, templates);
  ASSERT_EQ(built.modules.size(), 3u);
  EXPECT_EQ(built.modules[1]->name(), "Spiral_1(Clone)");
  EXPECT_LT(engine::Vector::Distance(built.modules[1]->Path().back(), built.modules[0]->Path().front()), 1.f);
  EXPECT_NE(built.modules[1]->transform().Find("Spots")->Find("Spot_obstacle"), nullptr);
}

// Only the messages are checked here; the levels that were read are dropped. A repeated level name
// is reported once, at the later entry, with no second message for the name it replaced, unlike in
// the module catalogue.
TEST(PremadeLevelsTest, FaultsAreReportedWithFileAndPath) {
  const std::vector<FaultCase> cases = {
      {"unknown module",
       [](json& d) { d["levels"][0]["modules"][2] = "Spiral_9"; },
       {"content/premade_levels.json: levels[0].modules[2]: unknown module \"Spiral_9\""}},
      {"no start module at the top",
       [](json& d) { d["levels"][1]["modules"].erase(d["levels"][1]["modules"].size() - 1); },
       {"content/premade_levels.json: levels[1].modules: the last module must be \"Start_Module\""}},
      {"unknown finish",
       [](json& d) { d["levels"][2]["finish"] = "Finish_9"; },
       {"content/premade_levels.json: levels[2].finish: unknown finish \"Finish_9\""}},
      {"spot past the chain",
       [](json& d) { d["levels"][0]["spots"][0]["module"] = 40; },
       {"content/premade_levels.json: levels[0].spots[0].module: no module 40 in a chain of 9"}},
      {"spot off the slide",
       [](json& d) { d["levels"][0]["spots"][0]["offset"] = 4; },
       {"content/premade_levels.json: levels[0].spots[0].offset: must lie within -3..3, found 4"}},
      {"level listed twice",
       [](json& d) { d["levels"][3]["name"] = "Level_01"; },
       {"content/premade_levels.json: levels[3]: level \"Level_01\" is listed twice"}},
  };
  const json shipped = ShippedDocument(kPremadeLevelsPath);
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.fault);
    json document = shipped;
    c.damage(document);
    engine::JsonReader reader{std::string(kPremadeLevelsFile)};
    // Module and finish names are checked against the shipped catalogue, which stays undamaged, so
    // each message comes from the edited level document alone.
    ReadPremadeLevels(reader.Root(document), slide_test::ShippedCatalogue());
    EXPECT_EQ(Messages(reader), c.expected);
  }
}

}  // namespace
}  // namespace game
