#pragma once
// One headless race on the stored level, the autopilot driving the player's car through touches, run on
// the simulated clock until a result panel is up or the game-time bound has passed. Shared by the race
// command and the tools that race many levels.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "engine/loop/engine.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/scene/scene.h"
#include "scenes/game_content.h"

namespace game {
class Movements;
}

namespace app {

struct RaceOptions {
  uint32_t seed = 1;
  float maxRaceSeconds = 600.f;
  bool reportProgress = true;  // a line on stderr every 30 s of race time
  // When set, the race's sound is mixed on SDL's disk driver into this file (raw 16-bit stereo samples)
  // at the game clock's pace, and measured.
  std::string soundFile;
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
};

// Called after every frame with the active scene; it may look but must not change the race.
using FrameObserver = std::function<void(engine::Scene&)>;

// What the race loop saw: when the start tap went through, and every car that took part.
struct RaceDrive {
  std::optional<double> startedAt;  // game time
  std::set<int64_t> carsSeen;       // instance ids
  double carSeconds = 0.0;          // game time each car was in the race, summed over cars
};

// Runs frames of `engine`, the autopilot driving the player's car, until a result panel of the race
// scene is up or `maxRaceSeconds` of unscaled time have passed since the start tap (since the call while
// there is none), with a little grace for a race that is ending to put its panel up.
RaceDrive DriveRace(engine::Engine& engine, Autopilot& pilot, const RaceOptions& options,
                    const FrameObserver& observe = {});

// Needs the stored settings open; the level raced is the stored level number.
RaceResult Race(const scenes::GameContent& content, const RaceOptions& options, AutopilotMode mode,
                const FrameObserver& observe = {});

// The cars of `scene` that are not being destroyed, in creation order.
std::vector<game::Movements*> Cars(engine::Scene& scene);

// The pose hash as 16 hexadecimal digits.
std::string HashText(uint64_t hash);

// Prints "<command>: unreadable content: ..." and returns false when the content did not load.
bool ReportContentErrors(const scenes::GameContent& content, const char* command);

}  // namespace app
