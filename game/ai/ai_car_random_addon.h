#pragma once
// Gives an AI car a random look when it starts: one of its wheel sets, one of its wing models and one
// paint entry for the body and the wings.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class AICarRandomAddon : public engine::Component {
 public:
  // Our renderers carry one colour each: a material is that colour.
  using Material = engine::Color;

  struct CarAddOns {
    std::vector<Material> bodyMat;
    std::vector<Material> wingsMat;
  };

  std::vector<engine::GameObject*> wheels;
  std::vector<engine::GameObject*> wings;
  std::vector<engine::MeshRenderer*> bodyMatSource;
  std::vector<engine::MeshRenderer*> wingMatSource;
  std::vector<CarAddOns> addOns;

  void Start() override;
};

}  // namespace game
