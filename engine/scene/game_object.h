/*
 * Ties a transform, a list of shared components and a pointer to the current scene into one object
 * that can be searched up and down its tree. AddComponent builds a component and passes it through
 * Attach to the scene, while the GetComponent family filters the list with ComponentCast. The
 * active flag an object sets for itself is kept apart from the effective one, which also depends
 * on its ancestors.
 */
#pragma once
// A named object in a scene: tag, layer, active flag, a transform and its components.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace engine {

// Component is incomplete in this header, so code that instantiates the templates below must also
// see its definition.
class Component;
class Scene;
template <class T>
constexpr unsigned FrameHooksOf();
// One address per component type: the tag a component is added with.
template <class T>
inline constexpr char kComponentType = 0;
// The component as a T, or null (engine/scene/component.h).
template <class T>
T* ComponentCast(Component* component);

// Must be owned by a shared_ptr, as Scene::CreateGameObject arranges: destruction and Ref both
// rely on shared_from_this.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  // Turns true in Scene::DestroyNow. An object merely queued by Destroy still reads false and can
  // still be found.
  bool isDestroyed() const { return destroyed_; }

  // On an active object outside a build, Awake and OnEnable have already run when this returns.
  // Inside a build they wait for EndBuild, so the caller can still set fields first.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Starts at this object itself and ignores the active flags.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Searches of the loaded scenes, as the engine's statics do.
  static GameObject* Find(std::string_view name);  // active objects only
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Transform;
  friend class Scene;
  friend class Component;

  void Attach(std::shared_ptr<Component> component, unsigned frameHooks, const void* type);
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  void MoveToScene(Scene& scene);

  // Not owned. Scene::Adopt changes it when the object moves, so the scene should not be cached
  // across a move.
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Derived from activeSelf_ and the parent's value; RefreshActiveInHierarchy keeps it current.
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;  // marked for removal at the end of the frame
  Transform transform_;
  // In the order added, which decides what GetComponent returns first. Shared ownership lets a Ref
  // watch a component weakly.
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  // Taken before the pointer is moved into Attach, which leaves the local one empty.
  T& added = *component;
  Attach(std::move(component), FrameHooksOf<T>(), &kComponentType<T>);
  return added;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (T* typed = ComponentCast<T>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (T* typed = ComponentCast<T>(c.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object makes its whole subtree inactive, so nothing below needs a look.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_.children()) {
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  // Own components precede those of the children, depth first: for A with children B and C, and D
  // under B, the order is A, B, D, C.
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (Transform* child : transform_.children()) {
    for (T* c : child->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
