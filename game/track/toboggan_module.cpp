/*
 * Collects a module's path markers by walking the active objects under pathHolder. Each call to
 * Path() refills the cached positions and object references and returns a copy of the positions.
 */
#include "game/track/toboggan_module.h"

#include <algorithm>

namespace game {
namespace {

// Depth first, each parent before its children, as the markers are laid out.
void CollectActive(engine::Transform& transform, std::vector<engine::Transform*>& found) {
  if (!transform.gameObject().activeInHierarchy()) return;
  found.push_back(&transform);
  for (engine::Transform* child : transform.children()) CollectActive(*child, found);
}

}  // namespace

std::vector<engine::Vector3> TobogganModule::Path() {
  engine::GameObject* holder = pathHolder.get();
  if (!holder) return {};
  std::vector<engine::Transform*> found;
  CollectActive(holder->transform(), found);

  path.clear();
  pathTransform.clear();
  for (engine::Transform* marker : found) {
    path.push_back(marker->position());
    pathTransform.emplace_back(marker->gameObject());
  }
  const auto holderPoint = std::find(path.begin(), path.end(), holder->transform().position());
  // An active holder is collected first, so the first match is its own entry, and a marker at the
  // same position survives.
  if (holderPoint != path.end()) path.erase(holderPoint);
  std::erase_if(pathTransform, [holder](const engine::Ref<engine::GameObject>& t) { return t == holder; });
  return path;
}

}  // namespace game
