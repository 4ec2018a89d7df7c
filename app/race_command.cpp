// `slide_racer race`: one headless race on the stored level (or --level N, numbered as the player sees
// it), the autopilot driving the player's car through touches, run on the simulated clock until a result
// panel is up or --max-race-seconds have passed. Prints the result as a summary or one JSON line.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/commands.h"
#include "engine/audio/placeholder_clips.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/analytics.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/scene_name.h"
#include "game/save/player_pref.h"
#include "game/vehicle/finish_point_checker.h"
#include "game/vehicle/movements.h"
#include "scenes/game_content.h"
#include "scenes/gameplay_scene.h"

namespace app {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 100;
// Once the race has ended, its result panel comes up within this much game time.
constexpr float kResultPanelGrace = 3.f;
constexpr float kProgressEvery = 30.f;

struct RaceOptions {
  std::optional<int> level;
  uint32_t seed = 1;
  std::string autopilot = "idle";
  float maxRaceSeconds = 600.f;
  bool json = false;
};

struct RaceResult {
  int level = 0;  // as the player numbers it
  std::string outcome = "unfinished";
  std::optional<int> position;
  int cars = 0;  // every car that took part, dropped-in and removed ones included
  int reward = 0;
  int cash = 0;
  int levelNumber = 0;
  double raceSeconds = 0.0;
  uint64_t poseHash = 0;
};

std::vector<game::Movements*> Cars(engine::Scene& scene) {
  std::vector<game::Movements*> cars;
  for (const auto& object : scene.objects()) {
    if (object->isDestroyed()) continue;
    if (auto* car = object->GetComponent<game::Movements>()) cars.push_back(car);
  }
  return cars;
}

// FNV-1a over the bits of every car's position and rotation, in creation order.
uint64_t PoseHash(const std::vector<game::Movements*>& cars) {
  uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= (bits >> (8 * byte)) & 0xffu;
      hash *= 1099511628211ull;
    }
  };
  for (const game::Movements* car : cars) {
    const engine::Vector3 p = car->transform().position();
    const engine::Quaternion q = car->transform().rotation();
    for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(value);
  }
  return hash;
}

bool Shown(const engine::Ref<engine::GameObject>& panel) {
  const engine::GameObject* object = panel.get();
  return object && object->activeInHierarchy();
}

bool ResultShown(const game::InGameUI& ui) {
  return Shown(ui.LevelComplete) || Shown(ui.LevelFail) || Shown(ui.FailPanel);
}

std::string Outcome(const game::InGameUI& ui) {
  if (ui.invokeLevelComplete) return "completed";
  if (ui.invokeLevelFails) return Shown(ui.FailPanel) || ui.IsCoroutineRunning("LateFailRoutine") ? "late" : "crashed";
  return "unfinished";
}

// The place the race screen shows: the finish order once the car is in it, else the position label.
std::optional<int> PlayerPosition(const game::InGameUI& ui) {
  const game::Movements* player = ui.playerMovements.get();
  const auto& finished = game::FinishPointChecker::leaderBoardCars;
  for (size_t k = 0; player && k < finished.size(); ++k) {
    if (finished[k].get() == player) return static_cast<int>(k) + 1;
  }
  const engine::Text* label = ui.positionText2.get();
  int shown = 0;
  if (!label || std::from_chars(label->text.data(), label->text.data() + label->text.size(), shown).ec != std::errc{}) {
    return std::nullopt;
  }
  return shown;
}

void AddPersistentManagers(engine::Scene& scene) {
  engine::GameObject& analytics = scene.CreateGameObject("Analytics");
  analytics.AddComponent<game::Analytics>();
  engine::DontDestroyOnLoad(analytics);
  game::CashManager::Instance();
}

RaceResult Race(const scenes::GameContent& content, const RaceOptions& options, AutopilotMode mode) {
  engine::Engine engine;
  engine::Screen::SetResolution(kWidth, kHeight);
  auto input = std::make_shared<engine::ScriptedInputSource>();
  engine.input().SetSource(input);
  engine::Random::InitState(options.seed);
  engine::SynthesisePlaceholderClips();
  AddPersistentManagers(engine.scenes().active());
  scenes::RegisterGameplayScenes(engine.scenes(), content);

  RaceResult result;
  const int levelIndex = game::PlayerPref::LevelNumber();
  result.level = levelIndex + 1;
  const game::LevelsData::Level* entry = content.levels->GetLevelTackData(levelIndex);
  engine.scenes().LoadScene(game::ToString(entry ? entry->sceneName : game::SceneName::VelomarRacing_New));

  Autopilot pilot(mode, *input);
  std::set<int64_t> carsSeen;
  std::optional<double> tappedAt;
  std::optional<double> tappedAtUnscaled;
  double nextProgress = kProgressEvery;
  while (true) {
    game::InGameUI* ui = game::InGameUI::instance;
    if (ui) pilot.Drive(*ui);
    engine.Frame();
    const engine::Clock& clock = engine.clock();
    if (!tappedAt && game::Movements::Moving) {
      tappedAt = clock.time;
      tappedAtUnscaled = clock.unscaledTime;
    }
    ui = game::InGameUI::instance;
    if (ui) {
      for (const engine::Ref<game::Movements>& car : ui->allMovements) {
        if (const game::Movements* seen = car.get()) carsSeen.insert(seen->GetInstanceID());
      }
    }
    if (ui && ResultShown(*ui)) break;
    const bool ending = ui && (ui->invokeLevelComplete || ui->invokeLevelFails);
    const double since = clock.unscaledTime - tappedAtUnscaled.value_or(0.0);
    // Half a step of slack: summed steps fall just short of round times.
    if (since + 0.5 * engine.options().frameStep >= options.maxRaceSeconds + (ending ? kResultPanelGrace : 0.f)) break;
    if (tappedAt && clock.time - *tappedAt >= nextProgress) {
      const game::Movements* player = ui ? ui->playerMovements.get() : nullptr;
      std::fprintf(stderr, "race: %.0f s, %.0f %% of the slide, %s\n", clock.time - *tappedAt,
                   player ? 100.0 * player->DistanceReached() : 0.0,
                   player && player->onPath ? "on the slide" : "off the slide");
      nextProgress += kProgressEvery;
    }
  }

  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  const std::vector<game::Movements*> cars = Cars(scene);
  for (const game::Movements* car : cars) carsSeen.insert(car->GetInstanceID());
  result.cars = static_cast<int>(carsSeen.size());
  result.poseHash = PoseHash(cars);
  // Milliseconds: the clock sums float steps, whose noise says nothing.
  result.raceSeconds = tappedAt ? std::round((engine.clock().time - *tappedAt) * 1000.0) / 1000.0 : 0.0;
  if (const game::InGameUI* ui = game::InGameUI::instance) {
    result.outcome = Outcome(*ui);
    result.position = PlayerPosition(*ui);
    result.reward = ui->reward;
  }
  if (const game::CashManager* wallet = game::CashManager::instance) result.cash = wallet->GetTotalCash();
  result.levelNumber = game::PlayerPref::LevelNumber();
  return result;
}

std::string HashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void PrintJson(const RaceResult& result) {
  nlohmann::ordered_json line;
  line["level"] = result.level;
  line["outcome"] = result.outcome;
  line["position"] = result.position ? nlohmann::ordered_json(*result.position) : nlohmann::ordered_json(nullptr);
  line["cars"] = result.cars;
  line["reward"] = result.reward;
  line["cash"] = result.cash;
  line["levelNumber"] = result.levelNumber;
  line["raceSeconds"] = result.raceSeconds;
  line["poseHash"] = HashText(result.poseHash);
  std::printf("%s\n", line.dump().c_str());
}

void PrintSummary(const RaceResult& result) {
  const std::string place = result.position ? "place " + std::to_string(*result.position) : "no place yet";
  std::printf("level %d: %s, %s of %d cars, after %.1f s of racing\n", result.level, result.outcome.c_str(),
              place.c_str(), result.cars, result.raceSeconds);
  std::printf("  reward %d, cash now %d, stored level index now %d\n", result.reward, result.cash, result.levelNumber);
  std::printf("  pose hash %s\n", HashText(result.poseHash).c_str());
}

int RunRace(const RaceOptions& options, const CommandContext& context) {
  if (options.level && (*options.level < kFirstLevel || *options.level > kLastLevel)) {
    std::fprintf(stderr, "race: --level must be from %d to %d\n", kFirstLevel, kLastLevel);
    return 2;
  }
  if (!(options.maxRaceSeconds > 0.f)) {
    std::fprintf(stderr, "race: --max-race-seconds must be more than 0\n");
    return 2;
  }
  const std::optional<AutopilotMode> mode = ParseAutopilotMode(options.autopilot);
  if (!mode) {
    std::fprintf(stderr, "race: --autopilot must be idle, weave, fly or crash, not \"%s\"\n",
                 options.autopilot.c_str());
    return 2;
  }
  engine::EngineLog::SetQuiet(true);
  const scenes::GameContent content = scenes::GameContent::Load();
  if (!content.ok()) {
    const size_t more = content.errors.size() - 1;
    std::fprintf(stderr, "race: unreadable content: %s%s\n", content.errors.front().ToString().c_str(),
                 more ? (" (and " + std::to_string(more) + " more problems)").c_str() : "");
    return 2;
  }
  engine::PlayerPrefs::Open(context.dataDir.empty() ? engine::DefaultDataDir()
                                                    : std::filesystem::path(context.dataDir));
  if (options.level) game::PlayerPref::SetLevelNumber(*options.level - 1);
  const RaceResult result = Race(content, options, *mode);
  engine::PlayerPrefs::Close();
  if (options.json) {
    PrintJson(result);
  } else {
    PrintSummary(result);
  }
  return 0;
}

}  // namespace

void AddRaceCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command = cli.add_subcommand("race", "Race one level headless, the autopilot driving the player's car");
  // Lets --data-dir follow the subcommand name.
  command->fallthrough();
  auto options = std::make_shared<RaceOptions>();
  command->add_option("--level", options->level,
                      "Level as the player numbers it, 1 to 100; the stored level if absent");
  command->add_option("--seed", options->seed, "Seed of the race's random stream")->capture_default_str();
  command->add_option("--autopilot", options->autopilot, "idle, weave, fly or crash")->capture_default_str();
  command->add_option("--max-race-seconds", options->maxRaceSeconds, "Game time after which the race is unfinished")
      ->capture_default_str();
  command->add_flag("--json", options->json, "Print one JSON line");
  command->callback([&context, options] { context.exitCode = RunRace(*options, context); });
}

}  // namespace app
