/*
 * Draws a random slide layout in two steps. LayOutModules appends kinds until the wanted length is
 * reached, setting each straight or turn between curves or spirals. InsertSpirals then adds
 * spirals at inner places while the draft's count is below two. The draft carries the modules and
 * the count from one step to the other, and all draws come from the stream behind random_.
 */
#include "game/track/track_generator.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"

namespace game {
namespace {

constexpr std::array kStraightsAndTurns{TrackType::StraightWay_3, TrackType::StraightWay_4,  TrackType::StraightWay_5,
                                        TrackType::Turn_Right,    TrackType::Turn_Right3_01, TrackType::Turn_Right_2,
                                        TrackType::U_Turn};
constexpr std::array kSpirals{TrackType::Spiral_1, TrackType::Spiral_2, TrackType::Spiral_3};
// Half of these entries are spirals, so about every second filler drawn from this pool adds to the
// spiral count.
constexpr std::array kCurvesAndSpirals{TrackType::Curve_Veriation_1, TrackType::Curve_Veriation_4,
                                       TrackType::Curve_Veriation_5, TrackType::Spiral_1,
                                       TrackType::Spiral_2,          TrackType::Spiral_3};

template <size_t N>
bool InPool(const std::array<TrackType, N>& pool, TrackType kind) {
  return std::find(pool.begin(), pool.end(), kind) != pool.end();
}

template <size_t N>
TrackType Draw(engine::RandomStream& random, const std::array<TrackType, N>& pool) {
  return pool[random.Range(0, static_cast<int>(N))];
}

}  // namespace

TrackGenerator::TrackGenerator() : random_(&engine::Random::stream()) {}

std::vector<TrackType> TrackGenerator::GenerateTrackLayout(int totalTracks) {
  Draft draft = LayOutModules(totalTracks);
  InsertSpirals(draft);
  return std::move(draft.modules);
}

TrackGenerator::Draft TrackGenerator::LayOutModules(int totalTracks) {
  Draft draft;
  std::vector<TrackType>& modules = draft.modules;
  const auto appendCurveOrSpiral = [&] {
    const TrackType kind = Draw(*random_, kCurvesAndSpirals);
    modules.push_back(kind);
    if (IsSpiral(kind)) ++draft.spiralCount;
  };

  appendCurveOrSpiral();
  TrackType previous = modules.front();
  if (totalTracks <= 1) return draft;

  // The early return leaves a total of at least 2, so the unsigned total - 1 below cannot wrap.
  const auto total = static_cast<size_t>(totalTracks);
  do {
    TrackType kind;
    // Before the last pass a straight or turn may only follow a spiral.
    do {
      kind = static_cast<TrackType>(random_->Range(0, kTrackTypeCount));
    } while (kind == previous ||
             (InPool(kStraightsAndTurns, kind) && modules.size() < total - 1 && !IsSpiral(previous)));

    if (InPool(kStraightsAndTurns, kind)) {
      // previous holds the last pass's own kind, not the filler after it. After a straight or turn
      // this adds a second filler, so with a total of 10 and 9 modules laid, the last pass can end
      // at 12.
      if (!InPool(kCurvesAndSpirals, previous)) appendCurveOrSpiral();
      modules.push_back(kind);
      appendCurveOrSpiral();
    } else {
      modules.push_back(kind);
    }
    previous = kind;
  } while (modules.size() < total);
  return draft;
}

void TrackGenerator::InsertSpirals(Draft& draft) {
  std::vector<TrackType>& modules = draft.modules;
  while (draft.spiralCount < 2) {
    const int last = static_cast<int>(modules.size()) - 1;
    // Checking last first keeps the range valid for a single module. A non-spiral found here also
    // guarantees that the redraw loop below can end.
    const bool roomLeft = last > 1 && std::any_of(modules.begin() + 1, modules.begin() + last,
                                                  [](TrackType kind) { return !IsSpiral(kind); });
    if (!roomLeft) {
      engine::Logger::LogWarning("Track layout of " + std::to_string(modules.size()) +
                                 " modules has no place for another spiral");
      return;
    }
    int position;
    do {
      // With 5 modules last is 4, so the draw gives 1 to 3 and both end modules keep their places.
      position = random_->Range(1, last);
    } while (IsSpiral(modules[position]));
    modules.insert(modules.begin() + position, Draw(*random_, kSpirals));
    ++draft.spiralCount;
  }
}

}  // namespace game
