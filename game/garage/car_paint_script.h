#pragma once
// On a car model: repaints its body and wings when the selected car's fitted paint changes. A material
// is a renderer's colour.
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/color.h"
#include "game/garage/add_on_listener.h"
#include "game/garage/add_on_type.h"

namespace game {

class CarPaintScript : public AddOnListener {
 public:
  using Material = engine::Color;
  struct CarAddOns {
    std::string keyValuePaint;
    std::vector<Material> bodyMat;
    std::vector<Material> wingsMat;
  };

  std::string carkeyValue;
  AddOnType addOnType = AddOnType::Paint;
  std::vector<CarAddOns> addOns;
  std::vector<engine::Ref<engine::MeshRenderer>> bodyMatSource, wingMatSource;

  void OnUpdateUi(const std::string& key) override;

 protected:
  void CatchUp() override;
};

}  // namespace game
