#pragma once
// One headless race on the stored level, the autopilot driving the player's car through touches, run on
// the simulated clock until a result panel is up or the game-time bound has passed. Shared by the race
// command and the tools that race many levels. A recorded race is played again here too.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene.h"
#include "scenes/game_content.h"
#include "sdk/ads/ads_config.h"

namespace game {
class Movements;
}

namespace app {

class RaceRecorder;
struct RaceRecording;

struct RaceOptions {
  uint32_t seed = 1;
  float maxRaceSeconds = 600.f;
  bool reportProgress = true;  // a line on stderr every 30 s of race time
  // When set, the race's sound is mixed on SDL's disk driver into this file (raw 16-bit stereo samples)
  // at the game clock's pace, and measured.
  std::string soundFile;
  // When set, the race runs with the local ads network and consent service behaving as this says.
  std::optional<sdk::AdsConfig> ads;
};

struct RaceResult {
  int level = 0;  // as the player numbers it
  std::string outcome = "unfinished";
  std::optional<int> position;
  int cars = 0;  // every car that took part, dropped-in and removed ones included
  // The game time each car was in the race, summed over cars: what the race simulated.
  double carSeconds = 0.0;
  int reward = 0;
  int cash = 0;
  int levelNumber = 0;
  double raceSeconds = 0.0;
  uint64_t poseHash = 0;
  std::optional<engine::MixLevels> mix;  // with a sound file
  std::string soundError;                // with a sound file that could not be opened

  bool operator==(const RaceResult&) const = default;
};

// Called after every frame with the active scene; it may look but must not change the race.
using FrameObserver = std::function<void(engine::Scene&)>;

// Follows a race frame by frame and reads its result: when the start was tapped, every car that took
// part and how long each was in the race, whether the result panel is up.
class RaceWatch {
 public:
  // `level` is the one raced, as the player numbers it: a completion advances the stored one.
  explicit RaceWatch(int level = 0) : level_(level) {}

  // Once after every frame.
  void Observe(const engine::Clock& clock);
  bool resultShown() const;
  // A completion or a crash has been handled; its panel comes up shortly.
  bool ending() const;
  const std::optional<double>& tappedAt() const { return tappedAt_; }
  const std::optional<double>& tappedAtUnscaled() const { return tappedAtUnscaled_; }
  // The race as it stands after the last frame observed.
  RaceResult Result(const engine::Clock& clock);

 private:
  void CountCars(engine::Scene& scene, double seconds);

  int level_ = 0;
  std::set<int64_t> carsSeen_;
  std::optional<double> tappedAt_;
  std::optional<double> tappedAtUnscaled_;
  std::vector<engine::Ref<game::Movements>> tallied_;  // every car found so far, for the car-seconds
  int64_t newestSeen_ = 0;                             // instance id of the newest object looked at
  const engine::Scene* lastLookedAt_ = nullptr;        // the scene of the last look
  int64_t lastObjectSeen_ = 0;                         // instance id of its last object then
  double lastObservedTime_ = 0.0;
  double carSeconds_ = 0.0;
};

// Runs frames of `engine`, the autopilot driving the player's car and `watch` following the race, until
// a result panel of the race scene is up or `maxRaceSeconds` of unscaled time have passed since the start
// tap (since the call while there is none), with a little grace for a race that is ending to put its
// panel up. With `recorder` every frame is recorded.
void DriveRace(engine::Engine& engine, Autopilot& pilot, const RaceOptions& options, RaceWatch& watch,
               const FrameObserver& observe = {}, RaceRecorder* recorder = nullptr);

// Needs the stored settings open; the level raced is the stored level number. With `recording` the
// race is recorded into it, as the replay command plays it again (its content hash left empty).
RaceResult Race(const scenes::GameContent& content, const RaceOptions& options, AutopilotMode mode,
                const FrameObserver& observe = {}, RaceRecording* recording = nullptr);

// How a replay is shown in a window: set up once the engine exists, then called after every frame with
// that frame's length; false ends the replay early.
struct ReplayView {
  std::function<void(engine::Engine&)> attach;
  std::function<bool(float frameSeconds)> present;
};

// Plays `recording` again from its stored settings, seed, clock and input, frame for frame. Needs an
// open store, which it fills with the recorded settings: give it a scratch one.
RaceResult ReplayRace(const scenes::GameContent& content, const RaceRecording& recording, const ReplayView& view = {});

// The cars of `scene` that are not being destroyed, in creation order.
std::vector<game::Movements*> Cars(engine::Scene& scene);

// The pose hash as 16 hexadecimal digits.
std::string HashText(uint64_t hash);

// The result as the race command prints it with --json, and back; nullopt when `json` is not one.
nlohmann::ordered_json ResultJson(const RaceResult& result);
std::optional<RaceResult> ResultFromJson(const nlohmann::json& json);
// Prints the result as a readable summary, or with `json` as one JSON line.
void PrintRaceResult(const RaceResult& result, bool json);

// Prints "<command>: unreadable content: ..." and returns false when the content did not load.
bool ReportContentErrors(const scenes::GameContent& content, const char* command);

}  // namespace app
