#pragma once
// On a car model: shows the mesh of the fitted add-on of its kind (wheels or wings) and hides the rest.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/garage/add_on_listener.h"
#include "game/garage/add_on_type.h"

namespace game {

class AddOnModelScript : public AddOnListener {
 public:
  AddOnType addOnType = AddOnType::Wheels;
  std::vector<std::string> keyValueWheel;
  std::vector<engine::Ref<engine::GameObject>> objectMesh;  // one per key, in the same order

  void OnUpdateUi(const std::string& key) override;
};

}  // namespace game
