#pragma once
// Behaviour attached to a game object. The engine calls the hooks below; see engine/loop/engine.h for
// the order within a frame.
//
// Order of one component's hooks over its life:
//   Awake, then OnEnable: when it is added to an active object (or when its object is first activated;
//     inside a template's build, after the whole tree is wired)
//   Start: once, at the frame's (or a fixed step's) next call for new components after it is first
//     enabled, before its first FixedUpdate or Update
//   each frame: FixedUpdate (once per fixed step, zero or more times), Update, LateUpdate
//   OnDisable when it or its object is switched off, OnEnable when switched on again (no second Awake
//     or Start)
//   on Destroy: it still takes part in the rest of that frame; at the frame's end OnDisable (when
//     enabled), then OnDestroy
#include <functional>
#include <string>
#include <type_traits>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;
class Collider;

// The frame and physics-step hooks, each with a list of the components that override it.
enum class FrameHook { FixedUpdate, Update, LateUpdate };
inline constexpr int kFrameHookCount = 3;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Started and active: the engine sends frame and physics-step hooks only then.
  bool receivesUpdates() const { return started_ && !destroyed_ && isActiveAndEnabled(); }
  // Awake and on an active object, enabled or not: contacts and triggers reach disabled components too.
  bool receivesContacts() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines. A routine runs until it ends, is stopped, or its object is deactivated or destroyed.
  Coroutine StartCoroutine(Routine routine);
  // Named: a routine of the same name on this component is stopped first.
  Coroutine StartCoroutine(std::string name, Routine routine);
  void StopCoroutine(std::string_view name);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();
  bool IsCoroutineRunning(std::string_view name) const;

  // Delayed calls by name in game time; scheduling a name again replaces its pending call.
  void Invoke(std::string name, float delay, std::function<void()> call);
  template <class T>
  void Invoke(std::string name, float delay, void (T::*method)());
  void InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // Engine hook: the object's layer changed (colliders refresh their collision filter).
  virtual void OnLayerChanged() {}

  bool uses(FrameHook hook) const { return (frameHooks_ >> static_cast<int>(hook)) & 1u; }

 private:
  friend class GameObject;
  friend class Scene;
  template <class T>
  friend T* ComponentCast(Component* component);

  GameObject* gameObject_ = nullptr;
  const void* type_ = nullptr;  // kComponentType of the type it was added as
  unsigned frameHooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
};

}  // namespace engine

#include "engine/scene/game_object.h"

namespace engine {

// The frame hooks a component type overrides, as a mask of 1 << FrameHook: a type that declares none of
// its own sees `&T::Update` as the base's. The engine calls a component's frame hooks only when it does.
template <class T>
constexpr unsigned FrameHooksOf() {
  const auto bit = [](bool inherited, FrameHook hook) { return inherited ? 0u : 1u << static_cast<int>(hook); };
  return bit(std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>, FrameHook::FixedUpdate) |
         bit(std::is_same_v<decltype(&T::Update), void (Component::*)()>, FrameHook::Update) |
         bit(std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>, FrameHook::LateUpdate);
}

// Inline: the engine asks it of every component for every frame hook.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// A component of a final type is a T only when it was added as one, which a tag tells without the
// cost of a dynamic_cast; scene searches by type ask that of every component they pass.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_final_v<T>) {
    // A search for a const T looks for the tag the T was added with.
    return component->type_ == &kComponentType<std::remove_cv_t<T>> ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
void Component::Invoke(std::string name, float delay, void (T::*method)()) {
  T* self = static_cast<T*>(this);
  Invoke(std::move(name), delay, [self, method] { (self->*method)(); });
}

}  // namespace engine
