/*
 * Loads the shipped content files from a temporary copy and checks both outcomes: an untouched
 * copy yields no errors and registers its templates, while one damaged value yields one error and
 * a full level catalogue. The fixture copies the files before each test, a test may alter a copy
 * through a JSON edit, and the load then reads the directory. Templates land in the global
 * resource registry, which is emptied after each test.
 */
#include "scenes/game_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/scene/resources.h"
#include "testkit/temp_dir.h"

namespace scenes {
namespace {

using nlohmann::json;

class GameContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"levels.json", "ai_roster.json", "modules.json", "premade_levels.json", "cars.json",
                             "shop.json", "achievements.json", "missions.json"}) {
      std::filesystem::copy_file(std::filesystem::path(SLIDE_CONTENT_DIR) / file, temp.path() / file);
    }
  }
  void TearDown() override { engine::Resources::Clear(); }

  // Reads the whole file before reopening it: the input stream is a temporary that closes with its
  // statement, so truncating the file cannot lose data still to be parsed.
  void Edit(const std::string& file, const std::function<void(json&)>& change) const {
    json document = json::parse(std::ifstream(temp.path() / file));
    change(document);
    std::ofstream(temp.path() / file, std::ios::trunc) << document.dump(2);
  }

  // Compares the whole line, so file, path and wording must all match.
  static bool Reported(const GameContent& content, const std::string& line) {
    for (const engine::ContentError& error : content.errors) {
      if (error.ToString() == line) return true;
    }
    return false;
  }

  test_support::TempDir temp;
  engine::Engine engine;
};

TEST_F(GameContentTest, ShippedContentLoadsCleanAndRegistersItsTemplates) {
  const GameContent content = GameContent::Load(temp.path());
  for (const engine::ContentError& error : content.errors) ADD_FAILURE() << error.ToString();
  EXPECT_EQ(content.levels->Levels.size(), 100u);
  // The roster may run past the catalogue but not stop short of it.
  EXPECT_GE(content.roster->Levels.size(), content.levels->Levels.size());
  for (const game::LevelsData::Level& level :
       std::vector(content.levels->Levels.begin(), content.levels->Levels.begin() + 30)) {
    EXPECT_NE(engine::Resources::Load("Levels/" + level.levelName), nullptr) << level.levelName;
  }
  EXPECT_NE(engine::Resources::Load("Cars/CarType1"), nullptr);
  EXPECT_NE(engine::Resources::Load("Cars/AICar_3"), nullptr);
}

TEST_F(GameContentTest, FaultsAreReportedWithFileAndPathAndTheRestStillLoads) {
  struct Case {
    std::string name;
    std::string file;
    std::function<void(json&)> change;
    std::string reported;
  };
  // Every case breaks a single rule. Erasing the roster from entry 50 onward, for instance, leaves
  // 50 entries against 100 levels.
  const std::vector<Case> cases = {
      {"an unknown kind", "levels.json", [](json& d) { d["Levels"][31]["trackData"][0]["trackType"] = "Spiral_9"; },
       "content/levels.json: Levels[31].trackData[0].trackType: unknown kind \"Spiral_9\""},
      {"a missing field", "levels.json", [](json& d) { d["Levels"][40].erase("sceneName"); },
       "content/levels.json: Levels[40].sceneName: missing field"},
      {"a roster shorter than the catalogue", "ai_roster.json",
       [](json& d) { d["Levels"].erase(d["Levels"].begin() + 50, d["Levels"].end()); },
       "content/ai_roster.json: Levels: 50 entries, fewer than the 100 levels of the catalogue"},
      {"a premade entry without its template", "levels.json", [](json& d) { d["Levels"][3]["levelName"] = "Level_99"; },
       "content/levels.json: Levels[3].levelName: no premade level \"Level_99\" in content/premade_levels.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::copy_file(std::filesystem::path(SLIDE_CONTENT_DIR) / c.file, temp.path() / c.file,
                               std::filesystem::copy_options::overwrite_existing);
    Edit(c.file, c.change);
    const GameContent content = GameContent::Load(temp.path());
    EXPECT_TRUE(Reported(content, c.reported));
    // One fault must not set off follow-on errors.
    EXPECT_EQ(content.errors.size(), 1u);
    EXPECT_EQ(content.levels->Levels.size(), 100u);
    // The next case may edit another file, and damage left here would then count as its second
    // error.
    std::filesystem::copy_file(std::filesystem::path(SLIDE_CONTENT_DIR) / c.file, temp.path() / c.file,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace scenes
