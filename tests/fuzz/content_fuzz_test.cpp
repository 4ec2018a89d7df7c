// Every content reader on thousands of seeded mutations of the shipped files: no crash, no hang, no
// sanitizer report and no runaway allocation, whatever the file holds. A mutant the reader accepts is
// loaded with the rest of the content and a level is built and raced for a few seconds on it, since
// accepted content must also be content the race can run. SLIDE_FUZZ_ITERATIONS (per reader) and
// SLIDE_FUZZ_SECONDS (per reader) bound a run; SLIDE_FUZZ_SEED picks another campaign.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "content_mutator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/resources.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/track/ai_data_json.h"
#include "game/track/levels_data_json.h"
#include "game/track/module_catalogue_json.h"
#include "game/track/premade_levels_json.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/car_tuning_json.h"
#include "game/vehicle/movements.h"
#include "scenes/game_content.h"
#include "scenes/gameplay_scene.h"
#include "sdk/analytics/remote_config.h"
#include "support/shipped_content.h"
#include "testkit/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
// One allocation past this is a fault of the reader, not a big level: the sanitizer stops the run.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }
#endif

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One reader with the file it reads.
struct Target {
  std::string file;
  std::function<void(const std::string& text, const fs::path& path)> read;
};

const game::ModuleCatalogue& ShippedCatalogue() {
  static const game::ModuleCatalogue catalogue = [] {
    engine::JsonReader reader{std::string(game::kModuleCatalogueFile)};
    return game::LoadModuleCatalogue(fs::path(SLIDE_CONTENT_DIR) / "modules.json", reader);
  }();
  return catalogue;
}

template <class Read>
std::function<void(const std::string&, const fs::path&)> OnText(Read read) {
  return [read](const std::string& text, const fs::path&) {
    engine::JsonReader reader{"content/fuzzed.json"};
    if (const auto document = reader.Parse(text)) read(reader.Root(*document));
  };
}

std::vector<Target> Targets() {
  return {
      {"cars.json", OnText([](const engine::JsonNode& root) { game::ReadCarTuning(root); })},
      {"ai_roster.json", OnText([](const engine::JsonNode& root) { game::ReadAIData(root); })},
      {"levels.json", OnText([](const engine::JsonNode& root) { game::ReadLevelsData(root); })},
      {"modules.json", OnText([](const engine::JsonNode& root) { game::ReadModuleCatalogue(root); })},
      {"premade_levels.json",
       OnText([](const engine::JsonNode& root) { game::ReadPremadeLevels(root, ShippedCatalogue()); })},
      {"remote_config.json", [](const std::string&, const fs::path& path) { sdk::RemoteConfig::Load(path); }},
  };
}

// Builds the stored level on `content` as a race does and races it for a few seconds.
void BuildAndRace(const scenes::GameContent& content, int levelIndex, std::uint32_t seed) {
  {
    engine::Engine engine;
    scenes::RegisterGameplayScenes(engine.scenes(), content);
    game::PlayerPref::SetLevelNumber(levelIndex);
    engine::Random::InitState(seed);
    engine.scenes().LoadScene("VelomarRacing_New");
    engine.RunFrames(20);
    if (game::InGameUI* ui = game::InGameUI::instance) ui->StartButton();
    engine.RunFrames(150);
  }
  game::Movements::Moving = false;
  game::TobogganGenerator::aiCars.clear();
  engine::PlayerPrefs::DeleteAll();
}

class ContentFuzzTest : public ::testing::TestWithParam<Target> {};

TEST_P(ContentFuzzTest, NoMutationCrashesHangsOrExhaustsMemory) {
  const Target& target = GetParam();
  const int iterations = EnvInt("SLIDE_FUZZ_ITERATIONS", 150);
  const auto budget = std::chrono::seconds(EnvInt("SLIDE_FUZZ_SECONDS", 15));
  const auto seed = static_cast<std::uint32_t>(EnvInt("SLIDE_FUZZ_SEED", 1));

  test_support::TempDir dir;
  test_support::CopyShippedContent(dir.path());
  const fs::path file = dir.path() / target.file;
  ContentMutator mutator(ReadText(file),
                         seed * 7919u + static_cast<std::uint32_t>(std::hash<std::string>{}(target.file)));
  engine::LogCapture quietEngine(engine::LogCapture::Channel::Engine);
  engine::LogCapture quietGame(engine::LogCapture::Channel::Game);

  const Clock::time_point stop = Clock::now() + budget;
  int tried = 0, accepted = 0;
  for (; tried < iterations && Clock::now() < stop; ++tried) {
    const std::string text = mutator.Next();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    target.read(text, file);
    const scenes::GameContent content = scenes::GameContent::Load(dir.path());
    if (content.ok() && target.file != "remote_config.json") {
      ++accepted;
      BuildAndRace(content, static_cast<int>((seed + static_cast<std::uint32_t>(tried)) % 100), seed);
    }
    engine::Resources::Clear();
  }
  std::printf("%s: %d mutants read, %d accepted and raced\n", target.file.c_str(), tried, accepted);
  EXPECT_GT(tried, 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, ContentFuzzTest, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& target) {
                           return target.param.file.substr(0, target.param.file.find('.'));
                         });

}  // namespace
}  // namespace fuzz
