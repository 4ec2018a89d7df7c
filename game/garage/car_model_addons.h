#pragma once
// On a car model: one component for all three kinds. Each entry may name a paint, a wheel set and a
// wing; the entry's wheel and wing objects show exactly when that wheel set or wing is fitted to the
// selected car, and its paints go onto the body when its paint is fitted.
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/color.h"
#include "game/garage/add_on_listener.h"

namespace game {

class CarModelAddons : public AddOnListener {
 public:
  struct CarAddOns {
    std::string keyValuePaint;
    std::vector<engine::Color> paints;  // one per renderer of paintSource
    std::string keyValueWheel;
    engine::Ref<engine::GameObject> wheelObj;
    std::string keyValueWing;
    engine::Ref<engine::GameObject> wingObj;
  };

  std::vector<CarAddOns> addOns;
  std::vector<engine::Ref<engine::MeshRenderer>> paintSource;

  void OnUpdateUi(const std::string& key) override;
};

}  // namespace game
