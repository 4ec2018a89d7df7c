#pragma once
// A loaded scene: owns its objects (in creation order) and its physics world.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_world.h"

namespace engine {

class Component;
enum class FrameHook;
class GameObject;
class PhysicsWorld;
class Transform;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();  // destroys every object, calling their OnDisable and OnDestroy
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  PhysicsWorld& physics();  // made on first use (engine/physics/physics_world.cpp)
  bool hasPhysics() const { return physics_ != nullptr; }

  // While a build batch is open, new components wait for Awake and OnEnable until it closes, so that a
  // builder can wire references first (scene loads and template instantiation use it).
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // Engine side.
  template <class F>
  void ForEachLiveComponent(F&& visit);
  // The components that override `hook`, in update order.
  template <class F>
  void ForEachComponentUsing(FrameHook hook, F&& visit);
  void RunPendingStarts();
  void MarkForDestroy(GameObject& object);
  void MarkForDestroy(Component& component);
  void FlushDestroyed();
  void Adopt(std::shared_ptr<GameObject> object);           // moves an object tree here (DontDestroyOnLoad)
  std::shared_ptr<GameObject> Release(GameObject& object);  // the other half of a move

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component& component);
  void Activate(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void CompactComponents();
  void AddHookUser(Component& component);
  void RemoveHookUser(Component& component);

  std::string name_;
  int buildIndex_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // update order; null where a component went away
  // Per frame hook, the components that override it, in the same order and nulled alike.
  std::array<std::vector<Component*>, 3> hookUsers_;
  bool componentsGone_ = false;  // nulled entries above wait for CompactComponents
  bool startsDue_ = false;       // a component may have become ready to start since the last look
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingActivation_;
  std::vector<std::weak_ptr<GameObject>> destroyObjects_;
  std::vector<std::weak_ptr<Component>> destroyComponents_;
  int buildDepth_ = 0;
  bool tearingDown_ = false;
  std::unique_ptr<SceneWorld> physics_;
};

template <class F>
void Scene::ForEachComponentUsing(FrameHook hook, F&& visit) {
  // As below: components added during the pass wait for the next one.
  std::vector<Component*>& users = hookUsers_[static_cast<size_t>(hook)];
  size_t count = users.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = users[i];
    if (c) visit(*c);
  }
}

template <class F>
void Scene::ForEachLiveComponent(F&& visit) {
  // Components added during the pass wait for the next one, as they have not started yet.
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c) visit(*c);
  }
}

}  // namespace engine
