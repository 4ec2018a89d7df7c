#include "app/race_runner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "engine/audio/placeholder_clips.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/analytics.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/result_place.h"
#include "game/race_ui/scene_name.h"
#include "game/save/player_pref.h"
#include "game/vehicle/movements.h"
#include "scenes/device_managers.h"
#include "scenes/gameplay_scene.h"

namespace app {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Once the race has ended, its result panel comes up within this much game time.
constexpr float kResultPanelGrace = 3.f;
constexpr float kProgressEvery = 30.f;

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

// The disk driver, as fast as the game gives it sound, so the race runs at its headless pace.
engine::SdlMixerBackend* OpenSoundFile(engine::Engine& engine, const std::string& file, std::string& error) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  auto mixer = engine::SdlMixerBackend::Open(error, engine::SdlMixerBackend::Pace::GameClock);
  engine::SdlMixerBackend* device = mixer.get();
  if (mixer) engine.audio().SetBackend(std::move(mixer));
  return device;
}

// The cars in the race and how long each has been in it. A car counts while its object is active; new
// ones are found among the objects created since the last look, so a frame's tally stays cheap.
class CarTally {
 public:
  void Count(engine::Scene& scene, double seconds) {
    for (const auto& object : scene.objects()) {
      if (object->GetInstanceID() <= newestSeen_) continue;
      newestSeen_ = std::max(newestSeen_, object->GetInstanceID());
      if (auto* car = object->GetComponent<game::Movements>()) cars_.emplace_back(car);
    }
    for (const engine::Ref<game::Movements>& ref : cars_) {
      const game::Movements* car = ref.get();
      if (car && !car->gameObject().isDestroyed() && car->gameObject().activeInHierarchy()) carSeconds_ += seconds;
    }
  }
  double carSeconds() const { return carSeconds_; }

 private:
  std::vector<engine::Ref<game::Movements>> cars_;
  int64_t newestSeen_ = 0;
  double carSeconds_ = 0.0;
};

void AddPersistentManagers(engine::Scene& scene) {
  engine::GameObject& analytics = scene.CreateGameObject("Analytics");
  analytics.AddComponent<game::Analytics>();
  engine::DontDestroyOnLoad(analytics);
  game::CashManager::Instance();
  // As the splash scene would: the device decisions run, and must leave the race as it is.
  scenes::BuildDeviceManagers(scene);
}

}  // namespace

std::vector<game::Movements*> Cars(engine::Scene& scene) {
  std::vector<game::Movements*> cars;
  for (const auto& object : scene.objects()) {
    if (object->isDestroyed()) continue;
    if (auto* car = object->GetComponent<game::Movements>()) cars.push_back(car);
  }
  return cars;
}

RaceDrive DriveRace(engine::Engine& engine, Autopilot& pilot, const RaceOptions& options,
                    const FrameObserver& observe) {
  RaceDrive drive;
  const double calledAtUnscaled = engine.clock().unscaledTime;
  std::optional<double> tappedAtUnscaled;
  double nextProgress = kProgressEvery;
  CarTally tally;
  while (true) {
    game::InGameUI* ui = game::InGameUI::instance;
    if (ui) pilot.Drive(*ui);
    const double frameStart = engine.clock().time;
    engine.Frame();
    engine::Scene& active = engine::SceneManager::GetActiveScene();
    if (observe) observe(active);
    const engine::Clock& clock = engine.clock();
    if (drive.startedAt) tally.Count(active, clock.time - frameStart);
    if (!drive.startedAt && game::Movements::Moving) {
      drive.startedAt = clock.time;
      tappedAtUnscaled = clock.unscaledTime;
    }
    ui = game::InGameUI::instance;
    if (ui) {
      for (const engine::Ref<game::Movements>& car : ui->allMovements) {
        if (const game::Movements* seen = car.get()) drive.carsSeen.insert(seen->GetInstanceID());
      }
    }
    if (ui && ResultShown(*ui)) break;
    const bool ending = ui && (ui->invokeLevelComplete || ui->invokeLevelFails);
    const double since = clock.unscaledTime - tappedAtUnscaled.value_or(calledAtUnscaled);
    // Half a step of slack: summed steps fall just short of round times.
    if (since + 0.5 * engine.options().frameStep >= options.maxRaceSeconds + (ending ? kResultPanelGrace : 0.f)) break;
    if (options.reportProgress && drive.startedAt && clock.time - *drive.startedAt >= nextProgress) {
      const game::Movements* player = ui ? ui->playerMovements.get() : nullptr;
      std::fprintf(stderr, "race: %.0f s, %.0f %% of the slide, %s\n", clock.time - *drive.startedAt,
                   player ? 100.0 * player->DistanceReached() : 0.0,
                   player && player->onPath ? "on the slide" : "off the slide");
      nextProgress += kProgressEvery;
    }
  }
  drive.carSeconds = tally.carSeconds();
  return drive;
}

RaceResult Race(const scenes::GameContent& content, const RaceOptions& options, AutopilotMode mode,
                const FrameObserver& observe) {
  engine::Engine engine;
  engine::Screen::SetResolution(kWidth, kHeight);
  auto input = std::make_shared<engine::ScriptedInputSource>();
  engine.input().SetSource(input);
  RaceResult result;
  engine::SdlMixerBackend* sound =
      options.soundFile.empty() ? nullptr : OpenSoundFile(engine, options.soundFile, result.soundError);
  if (!options.soundFile.empty() && !sound) return result;
  engine::Random::InitState(options.seed);
  engine::SynthesisePlaceholderClips();
  AddPersistentManagers(engine.scenes().active());
  scenes::RegisterGameplayScenes(engine.scenes(), content);

  const int levelIndex = game::PlayerPref::LevelNumber();
  result.level = levelIndex + 1;
  const game::LevelsData::Level* entry = content.levels->GetLevelTackData(levelIndex);
  engine.scenes().LoadScene(game::ToString(entry ? entry->sceneName : game::SceneName::VelomarRacing_New));

  Autopilot pilot(mode, *input);
  // The sound device mixes only what the game clock has passed, ahead of whatever else watches a frame.
  const FrameObserver observeFrame = [&](engine::Scene& frameScene) {
    if (sound) sound->FollowClock(engine.clock().unscaledTime);
    if (observe) observe(frameScene);
  };
  RaceDrive drive = DriveRace(engine, pilot, options, observeFrame);

  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  const std::vector<game::Movements*> cars = Cars(scene);
  for (const game::Movements* car : cars) drive.carsSeen.insert(car->GetInstanceID());
  result.cars = static_cast<int>(drive.carsSeen.size());
  result.poseHash = PoseHash(cars);
  // Milliseconds: the clock sums float steps, whose noise says nothing.
  result.raceSeconds =
      drive.startedAt ? std::round((engine.clock().time - *drive.startedAt) * 1000.0) / 1000.0 : 0.0;
  result.carSeconds = std::round(drive.carSeconds * 1000.0) / 1000.0;
  if (const game::InGameUI* ui = game::InGameUI::instance) {
    result.outcome = Outcome(*ui);
    result.position = game::PlayerPlace(*ui);
    result.reward = ui->reward;
  }
  if (const game::CashManager* wallet = game::CashManager::instance) result.cash = wallet->GetTotalCash();
  result.levelNumber = game::PlayerPref::LevelNumber();
  if (sound) result.mix = sound->levels();
  return result;
}

std::string HashText(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool ReportContentErrors(const scenes::GameContent& content, const char* command) {
  if (content.ok()) return true;
  const size_t more = content.errors.size() - 1;
  std::fprintf(stderr, "%s: unreadable content: %s%s\n", command, content.errors.front().ToString().c_str(),
               more ? (" (and " + std::to_string(more) + " more problems)").c_str() : "");
  return false;
}

}  // namespace app
