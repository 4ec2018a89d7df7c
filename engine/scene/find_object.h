#pragma once
// Scene searches by component type, as the engine's FindObjectOfType: active objects of the loaded
// scenes, in creation order.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> found;
  SceneManager::ForEachLoadedScene([&](Scene& scene) {
    for (const auto& object : scene.objects()) {
      if (object->isDestroyed() || !object->activeInHierarchy()) continue;
      if (T* component = object->template GetComponent<T>()) found.push_back(component);
    }
  });
  return found;
}

template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  SceneManager::ForEachLoadedScene([&](Scene& scene) {
    for (const auto& object : scene.objects()) {
      if (found || object->isDestroyed() || !object->activeInHierarchy()) continue;
      found = object->template GetComponent<T>();
    }
  });
  return found;
}

}  // namespace engine
