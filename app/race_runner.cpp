/*
 * Runs a race to its end and reads the state it leaves into a RaceResult, which can be printed,
 * written as JSON and read back. A live race and a replay share one setup: an engine, an input
 * source, the persistent managers and the gameplay scenes, and then the race's scene is loaded.
 * DriveRace steps the live race with the autopilot feeding touches, while ReplayRace steps through
 * the recorded frame lengths; in both a RaceWatch observes after the frame and gives the result.
 * Much of the state is shared by the whole process, such as the random generator, the active
 * scene, the UI instance and the stored settings. The order of setup therefore matters: settings
 * and seed must be in place before the race's scene is loaded.
 */
#include "app/race_runner.h"

#include "app/ad_services.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>

#include "app/race_recorder.h"
#include "app/race_recording.h"
#include "app/race_settings.h"
#include "engine/audio/placeholder_clips.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/analytics.h"
#include "game/common/scene_name.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/result_place.h"
#include "game/save/player_pref.h"
#include "game/vehicle/movements.h"
#include "scenes/ad_managers.h"
#include "scenes/device_managers.h"
#include "scenes/gameplay_scene.h"

namespace app {
namespace {

// For a live race only; a replay sets the size its recording holds.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Once the race has ended, its result panel comes up within this much game time.
constexpr float kResultPanelGrace = 3.f;
constexpr float kProgressEvery = 30.f;

// FNV-1a over the bits of every car's position and rotation, in creation order.
uint64_t PoseHash(const std::vector<game::Movements*>& cars) {
  // The FNV offset basis, which is also what a scene without cars returns.
  uint64_t hash = 14695981039346656037ull;
  // Works on the exact bits, so two poses hash alike only when they match bit for bit: even 0.0
  // and -0.0 differ.
  const auto mix = [&hash](float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int byte = 0; byte < 4; ++byte) {
      // Shifting takes the low byte first whatever the machine's byte order. For example 1.0f is
      // 0x3f800000 and goes in as 00, 00, 80, 3f.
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

// An empty reference counts as not shown, and so does a panel that is itself on but sits under an
// inactive parent.
bool Shown(const engine::Ref<engine::GameObject>& panel) {
  const engine::GameObject* object = panel.get();
  return object && object->activeInHierarchy();
}

bool ResultShown(const game::InGameUI& ui) {
  return Shown(ui.LevelComplete) || Shown(ui.LevelFail) || Shown(ui.FailPanel);
}

// Completion is tested first, so it wins if both flags are set. A failure is late when its panel
// is up or the routine leading to it is still running, which keeps the answer the same before and
// after the panel appears.
std::string Outcome(const game::InGameUI& ui) {
  if (ui.invokeLevelComplete) return "completed";
  if (ui.invokeLevelFails) return Shown(ui.FailPanel) || ui.IsCoroutineRunning("LateFailRoutine") ? "late" : "crashed";
  return "unfinished";
}

// The disk driver, as fast as the game gives it sound, so the race runs at its headless pace.
engine::SdlMixerBackend* OpenSoundFile(engine::Engine& engine, const std::string& file, std::string& error) {
  // SDL takes its driver and file from the environment, so these must be set before the device is
  // opened. They replace earlier values and stay set for the whole process.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  auto mixer = engine::SdlMixerBackend::Open(error, engine::SdlMixerBackend::Pace::GameClock);
  // Taken before the move below, which leaves `mixer` empty. The engine then owns the device, so
  // the returned pointer must not outlive it; it is null when the device did not open.
  engine::SdlMixerBackend* device = mixer.get();
  if (mixer) engine.audio().SetBackend(std::move(mixer));
  return device;
}

// Must run before the race's scene is loaded, while the engine's first scene is active. The
// analytics object is marked to survive that load.
void AddPersistentManagers(engine::Scene& scene) {
  engine::GameObject& analytics = scene.CreateGameObject("Analytics");
  analytics.AddComponent<game::Analytics>();
  engine::DontDestroyOnLoad(analytics);
  game::CashManager::Instance();
  // As the splash scene would: the device decisions run, and must leave the race as it is.
  scenes::BuildDeviceManagers(scene);
  scenes::BuildAdManagers(scene);
  // The race stands in for the splash scene, and its consent step goes with the game into the race.
  scenes::BuildConsentStep(scene, {});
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

void RaceWatch::Observe(const engine::Clock& clock) {
  // Counted before the tap is looked for, so time starts with the frame after the one that showed
  // the tap. With the tap seen at 2.00 s and the next frame at 2.02 s, an active car gains 0.02 s.
  if (tappedAt_) CountCars(engine::SceneManager::GetActiveScene(), clock.time - lastObservedTime_);
  // Kept up to date before the tap too, so that the first interval counted is one frame long and
  // not the whole wait.
  lastObservedTime_ = clock.time;
  // Only the first sight of movement sets the start; later changes of the flag do not shift it.
  if (!tappedAt_ && game::Movements::Moving) {
    tappedAt_ = clock.time;
    tappedAtUnscaled_ = clock.unscaledTime;
  }
  // Collected while the race runs, so a car gone before the end is still in the count. The set
  // holds ids, so a car seen in many frames counts once.
  if (const game::InGameUI* ui = game::InGameUI::instance) {
    for (const engine::Ref<game::Movements>& car : ui->allMovements) {
      if (const game::Movements* seen = car.get()) carsSeen_.insert(seen->GetInstanceID());
    }
  }
}

// A car counts while its object is active; new ones are found among the objects created since the last
// look, so a frame's tally stays cheap. A scene keeps its objects in the order they joined it, so in the
// scene of the last look only those after its last object then can be new.
void RaceWatch::CountCars(engine::Scene& scene, double seconds) {
  const auto& objects = scene.objects();
  size_t from = 0;
  if (&scene == lastLookedAt_) {
    // Searched from the back, where the last object most likely still is. If the list was ids 1,
    // 2, 5 and is now 1, 2, 5, 8, 9, then 5 is found at index 2 and the scan starts at index 3. If
    // that object has left the scene, `from` stays 0 and the whole list is scanned.
    for (size_t i = objects.size(); i > 0; --i) {
      if (objects[i - 1]->GetInstanceID() == lastObjectSeen_) {
        from = i;
        break;
      }
    }
  }
  for (size_t i = from; i < objects.size(); ++i) {
    const engine::GameObject& object = *objects[i];
    // Keeps a full rescan from tallying a car twice. It relies on newer objects having higher ids,
    // and on a car having its component by the first look at its object.
    if (object.GetInstanceID() <= newestSeen_) continue;
    newestSeen_ = std::max(newestSeen_, object.GetInstanceID());
    if (auto* car = object.GetComponent<game::Movements>()) tallied_.emplace_back(car);
  }
  lastLookedAt_ = &scene;
  lastObjectSeen_ = objects.empty() ? 0 : objects.back()->GetInstanceID();
  for (const engine::Ref<game::Movements>& ref : tallied_) {
    const game::Movements* car = ref.get();
    // Removed cars stay in the tally but add nothing. Two active cars over a 0.02 s frame add 0.04
    // car-seconds.
    if (car && !car->gameObject().isDestroyed() && car->gameObject().activeInHierarchy()) carSeconds_ += seconds;
  }
}

bool RaceWatch::resultShown() const {
  const game::InGameUI* ui = game::InGameUI::instance;
  return ui && ResultShown(*ui);
}

bool RaceWatch::ending() const {
  const game::InGameUI* ui = game::InGameUI::instance;
  return ui && (ui->invokeLevelComplete || ui->invokeLevelFails);
}

// Adds the cars now in the scene to those seen, which also catches any the UI does not list;
// repeating the call does not count them twice. The pose hash covers only the cars still present,
// so it can cover fewer than `cars` reports.
RaceResult RaceWatch::Result(const engine::Clock& clock) {
  RaceResult result;
  result.level = level_;
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  const std::vector<game::Movements*> cars = Cars(scene);
  for (const game::Movements* car : cars) carsSeen_.insert(car->GetInstanceID());
  result.cars = static_cast<int>(carsSeen_.size());
  result.poseHash = PoseHash(cars);
  // Milliseconds: the clock sums float steps, whose noise says nothing.
  result.raceSeconds = tappedAt_ ? std::round((clock.time - *tappedAt_) * 1000.0) / 1000.0 : 0.0;
  result.carSeconds = std::round(carSeconds_ * 1000.0) / 1000.0;
  // Without a race UI the defaults stand: unfinished, no position and no reward.
  if (const game::InGameUI* ui = game::InGameUI::instance) {
    result.outcome = Outcome(*ui);
    result.position = game::PlayerPlace(*ui);
    result.reward = ui->reward;
  }
  if (const game::CashManager* wallet = game::CashManager::instance) result.cash = wallet->GetTotalCash();
  // Read after the race, so it includes the advance of a completion, unlike `level`, which was
  // fixed when the watch was made.
  result.levelNumber = game::PlayerPref::LevelNumber();
  return result;
}

void DriveRace(engine::Engine& engine, Autopilot& pilot, const RaceOptions& options, RaceWatch& watch,
               const FrameObserver& observe, RaceRecorder* recorder) {
  const double calledAtUnscaled = engine.clock().unscaledTime;
  double nextProgress = kProgressEvery;
  while (true) {
    // Driven ahead of the frame so that the touches are there for it to read. There is nothing to
    // drive until the race UI exists.
    if (game::InGameUI* ui = game::InGameUI::instance) pilot.Drive(*ui);
    if (recorder) recorder->BeforeFrame(engine.options().frameStep);
    engine.Frame();
    if (recorder) recorder->AfterFrame();
    if (observe) observe(engine::SceneManager::GetActiveScene());
    const engine::Clock& clock = engine.clock();
    watch.Observe(clock);
    if (watch.resultShown()) break;
    // Unscaled time, so slowed game time cannot stretch the bound. The count begins at the call
    // and starts afresh at the tap.
    const double since = clock.unscaledTime - watch.tappedAtUnscaled().value_or(calledAtUnscaled);
    // Half a step of slack: summed steps fall just short of round times.
    const float bound = options.maxRaceSeconds + (watch.ending() ? kResultPanelGrace : 0.f);
    // With a bound of 600 s and a step of 0.02 s, a sum of 599.995 s already stops the race; one
    // that is ending would run to 603 s.
    if (since + 0.5 * engine.options().frameStep >= bound) break;
    if (options.reportProgress && watch.tappedAt() && clock.time - *watch.tappedAt() >= nextProgress) {
      const game::InGameUI* ui = game::InGameUI::instance;
      const game::Movements* player = ui ? ui->playerMovements.get() : nullptr;
      std::fprintf(stderr, "race: %.0f s, %.0f %% of the slide, %s\n", clock.time - *watch.tappedAt(),
                   player ? 100.0 * player->DistanceReached() : 0.0,
                   player && player->onPath ? "on the slide" : "off the slide");
      nextProgress += kProgressEvery;
    }
  }
}

RaceResult Race(const scenes::GameContent& content, const RaceOptions& options, AutopilotMode mode,
                const FrameObserver& observe, RaceRecording* recording) {
  engine::Engine engine;
  engine::Screen::SetResolution(kWidth, kHeight);
  auto input = std::make_shared<engine::ScriptedInputSource>();
  std::optional<RaceRecorder> recorder;
  if (recording) {
    // The recorder wraps the scripted source, while the autopilot goes on writing touches to
    // `input` itself.
    recorder.emplace(engine, [seed = options.seed] { return seed; });
    engine.input().SetSource(recorder->Wrap(input));
  } else {
    engine.input().SetSource(input);
  }
  RaceResult soundless;
  engine::SdlMixerBackend* sound =
      options.soundFile.empty() ? nullptr : OpenSoundFile(engine, options.soundFile, soundless.soundError);
  // Gives up before any scene is loaded: the result holds its defaults and the sound error.
  if (!options.soundFile.empty() && !sound) return soundless;
  engine::Random::InitState(options.seed);
  engine::SynthesisePlaceholderClips();
  std::optional<AdServices> ads;
  if (options.ads) ads.emplace(*options.ads, options.seed, engine);
  AddPersistentManagers(engine.scenes().active());
  scenes::RegisterGameplayScenes(engine.scenes(), content);

  // The level raced is the stored one; a completion advances it, so it is read before the race.
  const int level = game::PlayerPref::LevelNumber() + 1;
  const game::LevelsData::Level* entry = content.levels->GetLevelTackData(level - 1);
  engine.scenes().LoadScene(game::ToString(entry ? entry->sceneName : game::SceneName::VelomarRacing_New));

  Autopilot pilot(mode, *input);
  RaceWatch watch(level);
  // The sound device mixes only what the game clock has passed, ahead of whatever else watches a frame.
  const FrameObserver observeFrame = [&](engine::Scene& frameScene) {
    if (sound) sound->FollowClock(engine.clock().unscaledTime);
    if (observe) observe(frameScene);
  };
  DriveRace(engine, pilot, options, watch, observeFrame, recorder ? &*recorder : nullptr);

  RaceResult result = watch.Result(engine.clock());
  // The engine owns the device, so its levels are copied out before the engine goes at the end of
  // this function.
  if (sound) result.mix = sound->levels();
  if (recorder) {
    // When the recorder has nothing to give, the caller's recording is left as it was.
    if (std::optional<RaceRecording> recorded = recorder->Finish()) *recording = std::move(*recorded);
  }
  return result;
}

RaceResult ReplayRace(const scenes::GameContent& content, const RaceRecording& recording, const ReplayView& view) {
  // Comes first, so that whatever the setup and the race read from the store is already the
  // recorded value.
  RestoreRaceSettings(recording.settings);
  engine::Engine engine;
  engine::Screen::SetResolution(recording.screenWidth, recording.screenHeight);
  auto input = std::make_shared<engine::ScriptedInputSource>();
  input->SetMousePresent(recording.mousePresent);
  input->Play(recording.input);
  engine.input().SetSource(input);
  engine::SynthesisePlaceholderClips();
  // The ads network as the race had it, drawing what it drew then.
  std::optional<AdServices> ads;
  if (recording.ads) {
    ads.emplace(recording.ads->config, recording.ads->seed, engine);
    ads->network().PlayDraws(recording.ads->draws);
  }
  AddPersistentManagers(engine.scenes().active());
  scenes::RegisterGameplayScenes(engine.scenes(), content);
  if (view.attach) view.attach(engine);

  // As the recorder found them when the race's scene was about to be built.
  engine.clock() = recording.clock;
  // Set after the setup and right before the load, so that random numbers drawn by the setup do
  // not shift those of the race.
  engine::Random::InitState(recording.seed);
  engine.scenes().LoadScene(recording.scene);
  RaceWatch watch(recording.level);
  // The recorded lengths alone decide how long this runs; there is no time bound and no check for
  // a result panel. If the view stops it early, the result describes the race as it stood then.
  for (const float frameSeconds : recording.frameTimes) {
    engine.Frame(frameSeconds);
    watch.Observe(engine.clock());
    if (view.present && !view.present(frameSeconds)) break;
  }
  return watch.Result(engine.clock());
}

std::string HashText(uint64_t hash) {
  // Sixteen digits and the ending zero. Leading zeros are kept, so 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

nlohmann::ordered_json ResultJson(const RaceResult& result) {
  nlohmann::ordered_json line;
  line["level"] = result.level;
  line["outcome"] = result.outcome;
  line["position"] = result.position ? nlohmann::ordered_json(*result.position) : nlohmann::ordered_json(nullptr);
  line["cars"] = result.cars;
  line["reward"] = result.reward;
  line["cash"] = result.cash;
  line["levelNumber"] = result.levelNumber;
  line["raceSeconds"] = result.raceSeconds;
  line["carSeconds"] = result.carSeconds;
  // Written as text because many JSON readers hold numbers as doubles, which lose exactness above
  // 2^53.
  line["poseHash"] = HashText(result.poseHash);
  if (result.mix) {
    line["soundSeconds"] = std::round(result.mix->seconds * 1000.0) / 1000.0;
    line["soundPeak"] = result.mix->peak;
    line["soundFullScaleShare"] = result.mix->fullScaleShare();
  }
  return line;
}

void PrintRaceResult(const RaceResult& result, bool json) {
  if (json) {
    std::printf("%s\n", ResultJson(result).dump().c_str());
    return;
  }
  const std::string place = result.position ? "place " + std::to_string(*result.position) : "no place yet";
  std::printf("level %d: %s, %s of %d cars, after %.1f s of racing\n", result.level, result.outcome.c_str(),
              place.c_str(), result.cars, result.raceSeconds);
  std::printf("  reward %d, cash now %d, stored level index now %d\n", result.reward, result.cash, result.levelNumber);
  std::printf("  pose hash %s\n", HashText(result.poseHash).c_str());
  if (result.mix) {
    std::printf("  sound: %.1f s mixed, peak %.3f of full scale, %.4f %% of the samples at full scale\n",
                result.mix->seconds, result.mix->peak, 100.0 * result.mix->fullScaleShare());
  }
}

// A missing key or a value of the wrong type throws and ends as nullopt, while a null position is
// valid and means no place yet. The sound figures are not read back, so `mix` stays empty.
std::optional<RaceResult> ResultFromJson(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  RaceResult result;
  try {
    result.level = json.at("level");
    result.outcome = json.at("outcome");
    if (!json.at("position").is_null()) result.position = json.at("position").get<int>();
    result.cars = json.at("cars");
    result.reward = json.at("reward");
    result.cash = json.at("cash");
    result.levelNumber = json.at("levelNumber");
    result.raceSeconds = json.at("raceSeconds");
    result.carSeconds = json.at("carSeconds");
    const std::string hash = json.at("poseHash");
    size_t used = 0;
    result.poseHash = std::stoull(hash, &used, 16);
    // Rejects text after the digits: for "12zz" only 2 of 4 characters are used. Text with no
    // leading digits throws instead.
    if (used != hash.size()) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return result;
}

bool ReportContentErrors(const scenes::GameContent& content, const char* command) {
  if (content.ok()) return true;
  const size_t more = content.errors.size() - 1;
  // Three errors print the first and "(and 2 more problems)". The joined text is a temporary that
  // lives until the call ends, so its pointer must not be kept beyond it.
  std::fprintf(stderr, "%s: unreadable content: %s%s\n", command, content.errors.front().ToString().c_str(),
               more ? (" (and " + std::to_string(more) + " more problems)").c_str() : "");
  return false;
}

}  // namespace app
