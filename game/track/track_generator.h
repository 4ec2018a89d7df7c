#pragma once
// Random slide layouts for generated levels, in build order (finish first). Straights and turns always sit
// between curves or spirals, and every layout holds at least two spirals.
#include <vector>

#include "engine/core/random.h"
#include "game/track/track_type.h"

namespace game {

class TrackGenerator {
 public:
  // The main passes' modules with the spirals they counted; spirals drawn as a pass's own kind are not
  // counted, so a draft may hold more spirals than its count says.
  struct Draft {
    std::vector<TrackType> modules;
    int spiralCount = 0;
  };

  // Draws from the engine's process-wide stream.
  TrackGenerator();
  // Draws from `random`, so a seed reproduces a catalogue.
  explicit TrackGenerator(engine::RandomStream& random) : random_(&random) {}

  // At least `totalTracks` modules, up to 4 more: the main passes may overrun by 2 and up to 2 spirals
  // may be inserted.
  std::vector<TrackType> GenerateTrackLayout(int totalTracks);

  // The two halves of GenerateTrackLayout.
  Draft LayOutModules(int totalTracks);
  // Inserts spirals until the draft counts two, never first or last. A layout with no module left to
  // insert before (a very short one) keeps what it has rather than drawing for ever.
  void InsertSpirals(Draft& draft);

 private:
  engine::RandomStream* random_;
};

}  // namespace game
