#pragma once
// One headless race on the stored level, the autopilot driving the player's car through touches, run on
// the simulated clock until a result panel is up or the game-time bound has passed. Shared by the race
// command and the tools that race many levels.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot.h"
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
};

// Called after every frame with the active scene; it may look but must not change the race.
using FrameObserver = std::function<void(engine::Scene&)>;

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
