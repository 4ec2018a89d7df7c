// `slide_racer generate-levels [--seed S]`: rewrites the generated levels of the catalogue with the slide
// builder's authoring command, keeping the premade entries. The same seed writes the same file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/commands.h"
#include "engine/content/json_writer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/loop/engine.h"
#include "game/track/levels_data_json.h"
#include "game/track/toboggan_generator.h"
#include "scenes/game_content.h"
#include "scenes/gameplay_scene.h"

namespace app {
namespace {

constexpr uint32_t kDefaultSeed = 30;
constexpr int kGeneratedLevels = game::LevelsData::kLevelCount - game::LevelsData::kPremadeLevelCount;
// The authoring command grows the length as it goes and puts it back into 15..19 past 20.
constexpr int kStartingLength = 15;

// Runs the builder once over the premade entries and saves the result. Returns 0 when the file is
// written and 1 on a failure; the catalogue is checked before saving, so a wrong count leaves the
// file as it was.
int GenerateLevels(uint32_t seed, const CommandContext& context) {
  engine::EngineLog::SetQuiet(true);
  const scenes::GameContent content = scenes::GameContent::Load(context.contentDir);
  if (!content.ok()) {
    for (const engine::ContentError& error : content.errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
    return 1;
  }
  game::LevelsData& levels = *content.levels;
  // Must come before the resize below, which would otherwise pad a short catalogue with empty
  // entries in the place of premade ones.
  if (static_cast<int>(levels.Levels.size()) < game::LevelsData::kPremadeLevelCount) {
    std::fprintf(stderr, "%s: %zu entries, the %d premade levels must come first\n",
                 std::string(game::kLevelsDataFile).c_str(), levels.Levels.size(),
                 game::LevelsData::kPremadeLevelCount);
    return 1;
  }
  // Drops the levels generated earlier, so the builder starts from the premade entries alone.
  levels.Levels.resize(game::LevelsData::kPremadeLevelCount);

  engine::Engine engine;
  // Seeded before the scene is built, so that random draws made while it wakes belong to the same
  // repeatable sequence.
  engine::Random::InitState(seed);
  // Built but never run: the builder wakes, and no frame starts its race.
  scenes::BuildGameplayScene(engine.scenes().active(), content);
  // `instance` is read only after the scene is built, since that is what brings the builder to
  // life.
  game::TobogganGenerator& builder = *game::TobogganGenerator::instance;
  builder.levelsToGenerate = kGeneratedLevels;
  // The premade count is also the first zero-based index after the premade levels.
  builder.levelCreationIncrementer = game::LevelsData::kPremadeLevelCount;
  builder.length = kStartingLength;
  builder.GenerateLevelsNew();

  if (static_cast<int>(levels.Levels.size()) != game::LevelsData::kLevelCount) {
    std::fprintf(stderr, "generate-levels: the catalogue holds %zu entries instead of %d\n", levels.Levels.size(),
                 game::LevelsData::kLevelCount);
    return 1;
  }
  if (!engine::SaveTextFile(std::filesystem::path(context.contentDir) / "levels.json", game::WriteLevelsData(levels))) {
    std::fprintf(stderr, "generate-levels: cannot write %s\n", std::string(game::kLevelsDataFile).c_str());
    return 1;
  }
  // `fewest` starts at the largest value and `most` at zero, so the first level replaces both.
  size_t fewest = SIZE_MAX, most = 0;
  for (int n = game::LevelsData::kPremadeLevelCount; n < game::LevelsData::kLevelCount; ++n) {
    // One trackData entry is not counted as a slide module: 16 entries are reported as 15 modules.
    const size_t modules = levels.Levels[static_cast<size_t>(n)].trackData.size() - 1;
    fewest = std::min(fewest, modules);
    most = std::max(most, modules);
  }
  std::printf("%s: levels %d to %d generated from seed %u, %zu to %zu slide modules each\n",
              std::string(game::kLevelsDataFile).c_str(), game::LevelsData::kPremadeLevelCount + 1,
              game::LevelsData::kLevelCount, seed, fewest, most);
  return 0;
}

}  // namespace

void AddGenerateLevelsCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command = cli.add_subcommand("generate-levels", "Rewrite the generated levels of the level catalogue");
  // Shared with the callback, because parsing writes the seed after this function has returned.
  auto seed = std::make_shared<uint32_t>(kDefaultSeed);
  command->add_option("--seed", *seed, "Seed of the layout draws")->check(WholeNumber)->capture_default_str();
  command->callback([&context, seed] { context.exitCode = GenerateLevels(*seed, context); });
}

}  // namespace app
