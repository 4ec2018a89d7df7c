/*
 * Recolours a car model when an add-on event names one of its paints; CatchUp has the garage
 * manager raise the current wheels and paint again.
 */
#include "game/garage/car_paint_script.h"

#include "game/garage/garage_manager.h"

namespace game {

void CarPaintScript::CatchUp() {
  if (GarageManager* garage = GarageManager::instance) garage->UpdateUI();
}

// Each renderer holds one material: the wings take the last wing material.
void CarPaintScript::OnUpdateUi(const std::string& key) {
  // The event carries the add-on's key but not the car's, so models of other cars drop out here.
  if (carkeyValue != GarageManager::Instance().GetSelectedCar()) return;
  for (const CarAddOns& entry : addOns) {
    if (entry.keyValuePaint != key) continue;
    for (size_t j = 0; j < entry.bodyMat.size() && j < bodyMatSource.size(); ++j) {
      if (engine::MeshRenderer* renderer = bodyMatSource[j].get()) renderer->color = entry.bodyMat[j];
    }
    for (const auto& source : wingMatSource) {
      engine::MeshRenderer* renderer = source.get();
      if (!renderer) continue;
      for (const Material& material : entry.wingsMat) renderer->color = material;
    }
  }
}

}  // namespace game
