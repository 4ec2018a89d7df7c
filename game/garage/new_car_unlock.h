#pragma once
// The pop-up that presents a newly bought car: its model and the catalogue's numbers for it.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/garage/car_data.h"

namespace game {

class NewCarUnlock : public engine::Component {
 public:
  // Per car: its key, the model shown for it (a child of the pop-up) and its numbers.
  struct Entry {
    CarData data;
    engine::Ref<engine::GameObject> car;
  };

  std::vector<Entry> carData;
  StatBars bars;
  engine::Ref<engine::GameObject> carSpawnPoint;

  void OnEnable() override;

  void AssignData();
  void DestroyThis();
};

}  // namespace game
