#pragma once
// The level catalogue: one entry per level number, naming the scene the race runs in and, for generated
// levels, the slide modules in build order (entry 0 next to the finish, the last one standing for the
// start module). Read-only while the game runs; the authoring command fills it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/common/scene_name.h"
#include "game/track/track_type.h"

namespace engine {
class Transform;
}

namespace game {

class LevelsData {
 public:
  // The stored level number never exceeds 99.
  static constexpr int kLevelCount = 100;
  // Level numbers below this use a premade template named after the entry's levelName.
  static constexpr int kPremadeLevelCount = 30;

  struct TrackData {
    TrackType trackType = TrackType::Curve_Veriation_1;
    // The authored module's local pose under its level parent; a record of the build, not read in a race.
    engine::Vector3 position{0.f};
    engine::Vector3 rotation{0.f};  // Euler angles, degrees
    engine::Vector3 size{0.f};
  };

  struct Level {
    std::string levelName;
    SceneName sceneName = SceneName::VelomarRacing_New;
    std::vector<TrackData> trackData;
  };

  std::vector<Level> Levels;

  // Appends `totalLevel` entries named "关卡 1", "关卡 2", ... counting from 1 in this call.
  void InitTotalLevels(int totalLevel);
  // Records one built module of entry `levelNo`; an index outside the catalogue records nothing.
  void Addlevel(int levelNo, std::string_view type, const engine::Transform& _transform);
  // Member name in any letter case; anything else reads as StraightWay_3.
  static TrackType GetTrackType(std::string_view type);
  // Member name in its exact letter case; anything else, the start module's name included, reads as
  // StraightWay_3.
  static TrackType GetTrackType2(std::string_view type);
  // Null outside the catalogue.
  const Level* GetLevelTackData(int levelNo) const;
};

}  // namespace game
