#pragma once
// Templates: named recipes that build a fresh object tree (a car, a slide module, a panel, a level),
// looked up by path, and the calls that create and destroy objects at run time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

struct Template {
  std::string name;
  // Builds the tree in the scene and returns its root; Awake and OnEnable run after it returns.
  std::function<GameObject&(Scene&)> build;
};

class Resources {
 public:
  static void Register(std::string path, Template recipe);
  // Empty when nothing is registered under the path.
  static std::shared_ptr<const Template> Load(std::string_view path);
  static std::vector<std::string> PathsUnder(std::string_view folder);
  static void Clear();

  // Memory is short: every cache of loaded assets (the renderer's buffers and textures) lets go of what
  // nothing drew or holds any more, and the allocator hands its free pages back to the system.
  static void UnloadUnusedAssets();
  // The caches listen here.
  static Event<>& unloadingUnusedAssets();
};

// Builds a template in the active scene (or the parent's). The root is named "<name>(Clone)".
GameObject& Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const Template& recipe, Transform* parent = nullptr);

GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

// Removal happens at the end of the frame (or after `delay` seconds of game time).
void Destroy(GameObject& object, float delay = 0.f);
void Destroy(Component& component);

}  // namespace engine
