#pragma once
// Counts the computer drivers' shortcuts in a race by looking at every AI car after each frame: a spent
// jump is a shortcut target chosen (the swerve starts), leaving the slide after it is the flight, and the
// flight ends back on the slide, in the goal pool, in the water or on the ground. It only reads.
#include <cstdint>
#include <unordered_map>

#include "engine/scene/scene.h"

namespace app {

struct ShortcutTally {
  int attempts = 0;
  int flights = 0;
  int slide = 0;
  int pool = 0;
  int water = 0;
  int ground = 0;
  // Flights that had not come down when the race ended.
  int airborne() const { return flights - slide - pool - water - ground; }
};

class ShortcutWatch {
 public:
  void Observe(engine::Scene& scene);
  const ShortcutTally& tally() const { return tally_; }

 private:
  enum class Stage { Cruising, Swerving, Flying };
  struct Car {
    int jumpsLeft = 0;
    Stage stage = Stage::Cruising;
  };

  std::unordered_map<int64_t, Car> cars_;
  ShortcutTally tally_;
};

}  // namespace app
