/*
 * Keeps a registry of templates by path and turns them into live object trees. Instantiate opens a
 * build on the target scene, runs the recipe, names and parents the root, then closes the build so
 * that the components wake. Destroy queues the target on its scene, or passes it to the engine
 * services when a delay is given.
 */
#include "engine/scene/resources.h"

#include <malloc.h>

#include <map>

#include "engine/core/engine_services.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

// A function-local static is built on first use, so registering during static initialisation
// works. The transparent std::less<> lets Load search by string_view without making a string.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<const Template>, std::less<>> registry;
  return registry;
}

}  // namespace

void Resources::Register(std::string path, Template recipe) {
  // Registering a path again replaces its recipe; a pointer handed out earlier by Load keeps the
  // old one alive.
  Registry()[std::move(path)] = std::make_shared<const Template>(std::move(recipe));
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<std::string> Resources::PathsUnder(std::string_view folder) {
  std::vector<std::string> paths;
  for (const auto& [path, recipe] : Registry()) {
    // A plain prefix test: "ui/" matches "ui/menu", while "ui" would also match "uikit/menu". An
    // empty folder matches every path.
    if (path.compare(0, folder.size(), folder) == 0) paths.push_back(path);
  }
  return paths;
}

void Resources::Clear() { Registry().clear(); }

Event<>& Resources::unloadingUnusedAssets() {
  static Event<> event;
  return event;
}

void Resources::UnloadUnusedAssets() {
  // Listeners run before the trim, so the memory they free can be given back too.
  unloadingUnusedAssets().Invoke();
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

GameObject& Instantiate(const Template& recipe, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
  scene.BeginBuild();
  GameObject& root = recipe.build(scene);
  root.SetName(recipe.name + "(Clone)");
  // Parented while the build is still open, so Awake already sees the parent.
  if (parent) root.transform().SetParent(parent, false);
  scene.EndBuild();
  return root;
}

GameObject& Instantiate(const Template& recipe, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // Placed before it wakes, so Awake and OnEnable see the final pose.
  Scene& scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
  // Builds nest: this raises the depth to 1 and the inner Instantiate to 2, so the inner EndBuild
  // wakes nothing and the pose can still be set.
  scene.BeginBuild();
  GameObject& root = Instantiate(recipe, parent);
  root.transform().SetPositionAndRotation(position, rotation);
  scene.EndBuild();
  return root;
}

GameObject& CreateGameObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
  return scene.CreateGameObject(std::move(name), parent);
}

void Destroy(GameObject& object, float delay) {
  // A zero or negative delay goes straight to the scene's queue.
  if (delay > 0.f) {
    EngineServices::Get().DestroyLater(object, delay);
    return;
  }
  object.scene().MarkForDestroy(object);
}

void Destroy(Component& component) { component.gameObject().scene().MarkForDestroy(component); }

}  // namespace engine
