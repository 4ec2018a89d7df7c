/*
 * Keeps an object's effective active state, its scene membership and its component list in step,
 * and finds active objects by name or tag. SetActive and OnParentChanged both end in
 * RefreshActiveInHierarchy, which walks down the tree waking or disabling components. Attach hands
 * a new component to the scene, which decides when it wakes.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  for (const auto& c : components_) c->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  Transform* parent = transform_.parent();
  // The parent's effective flag already covers its own ancestors, so one level up is enough. With
  // activeSelf_ true under an inactive parent the result is false.
  bool nowActive = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (nowActive != activeInHierarchy_) {
    // Stored before the hooks run, because Scene::Activate returns early while this flag is still
    // false.
    activeInHierarchy_ = nowActive;
    if (nowActive) {
      // Indexed, since Awake or OnEnable may add components and reallocate the vector. Activating
      // one twice does no harm: its flags stop a second Awake or OnEnable.
      for (size_t i = 0; i < components_.size(); ++i) scene_->Activate(*components_[i]);
    } else {
      for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        c.StopAllCoroutines();
        if (c.enabledCalled_) {
          // Pairs OnDisable with an earlier OnEnable, and lets the next activation call OnEnable
          // again.
          c.enabledCalled_ = false;
          c.OnDisable();
        }
      }
    }
  }
  // Children follow even when this object did not change, as they may have been re-parented.
  for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
  Transform* parent = transform_.parent();
  // The move comes first, so that components woken by the refresh wake in the parent's scene.
  if (parent && &parent->gameObject().scene() != scene_) MoveToScene(parent->gameObject().scene());
  RefreshActiveInHierarchy();
}

void GameObject::MoveToScene(Scene& scene) {
  if (&scene == scene_) return;
  if (auto self = scene_->Release(*this)) scene.Adopt(std::move(self));
}

void GameObject::Attach(std::shared_ptr<Component> component, unsigned frameHooks, const void* type) {
  component->gameObject_ = this;
  component->frameHooks_ = frameHooks;
  component->type_ = type;
  Component& added = *component;
  components_.push_back(std::move(component));
  // Comes last because Register may run Awake at once, and Awake may look up its owner or sibling
  // components.
  scene_->Register(added);
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  SceneManager::ForEachLoadedScene([&](Scene& scene) {
    for (const auto& o : scene.objects()) {
      // The scene walk cannot be stopped early, so the test on found makes the first match win.
      if (!found && !o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) found = o.get();
    }
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  SceneManager::ForEachLoadedScene([&](Scene& scene) {
    for (const auto& o : scene.objects()) {
      if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) found.push_back(o.get());
    }
  });
  return found;
}

}  // namespace engine
