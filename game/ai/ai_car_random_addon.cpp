/*
 * Leaves one random wheel set and one random wing model active, then paints the car from one
 * random entry. The three draws are independent, but body and wings take their colours from the
 * same entry.
 */
#include "game/ai/ai_car_random_addon.h"

#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace game {

namespace {

template <class T>
const T& PickOne(const std::vector<T>& choices) {
  // The upper bound is exclusive, so the list must hold at least one element; callers check that
  // first.
  return choices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))];
}

void ShowOnlyOne(const std::vector<engine::GameObject*>& choices) {
  if (choices.empty()) return;
  for (engine::GameObject* choice : choices) {
    if (choice) choice->SetActive(false);
  }
  // The picked slot may itself be null, and then nothing is shown.
  if (engine::GameObject* shown = PickOne(choices)) shown->SetActive(true);
}

// A renderer has a single material slot: it takes the entry's first material.
void Paint(const std::vector<engine::MeshRenderer*>& renderers,
           const std::vector<AICarRandomAddon::Material>& materials) {
  if (materials.empty()) return;
  for (engine::MeshRenderer* renderer : renderers) {
    if (renderer) renderer->color = materials.front();
  }
}

}  // namespace

void AICarRandomAddon::Start() {
  ShowOnlyOne(wheels);
  ShowOnlyOne(wings);
  if (addOns.empty()) return;
  const CarAddOns& look = PickOne(addOns);
  Paint(bodyMatSource, look.bodyMat);
  Paint(wingMatSource, look.wingsMat);
}

}  // namespace game
