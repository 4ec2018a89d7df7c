/*
 * Runs the life cycle of a scene's objects and components: registration, Awake, OnEnable, Start,
 * moves between scenes and destruction. Register either activates a component at once or holds it
 * until EndBuild; Activate then queues it for RunPendingStarts. Destroy requests collect in weak
 * queues that FlushDestroyed empties. Components that leave are nulled in the update lists instead
 * of erased, so a pass in progress keeps its indices, and CompactComponents removes the gaps
 * later.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  tearingDown_ = true;
  // Contacts of a dying scene must not call back into game code while the scene is half gone.
  if (physics_) physics_->Close();
  // Disable everything first, then destroy, so OnDestroy never meets a half-torn scene.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    // Roots suffice, as DestroyNow descends into children. While tearingDown_ is set it leaves
    // objects_ alone, so the index stays valid and the memory lasts until the clear below.
    if (!o.transform().parent()) DestroyNow(o);
  }
  objects_.clear();
  physics_.reset();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  // Listed before it is parented, because a move to the parent's scene has to find it here through
  // Release.
  objects_.push_back(std::move(object));
  if (parent) created.transform().SetParent(parent, false);
  return created;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (!o->transform().parent()) roots.push_back(o.get());
  }
  return roots;
}

void Scene::AddHookUser(Component& component) {
  // Ties the array size written in the header to the number of hooks, so adding a hook without
  // enlarging the array fails to compile.
  static_assert(std::tuple_size_v<decltype(hookUsers_)> == kFrameHookCount);
  for (int hook = 0; hook < kFrameHookCount; ++hook) {
    if (component.uses(static_cast<FrameHook>(hook))) hookUsers_[static_cast<size_t>(hook)].push_back(&component);
  }
}

void Scene::RemoveHookUser(Component& component) {
  componentsGone_ = true;
  for (int hook = 0; hook < kFrameHookCount; ++hook) {
    if (!component.uses(static_cast<FrameHook>(hook))) continue;
    auto& users = hookUsers_[static_cast<size_t>(hook)];
    // Nulled, not erased: erasing would shift the entries under a running ForEachComponentUsing,
    // which fixed its count at the start.
    std::replace(users.begin(), users.end(), &component, static_cast<Component*>(nullptr));
  }
}

void Scene::Register(Component& component) {
  components_.push_back(&component);
  AddHookUser(component);
  if (buildDepth_ > 0) {
    pendingActivation_.push_back(&component);
  } else {
    Activate(component);
  }
}

void Scene::EndBuild() {
  // Only the outermost close wakes anything: at depth 2 this call drops to 1 and returns. A call
  // with no open build is ignored.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Component*> waiting;
  // The list is emptied first, since Awake may open another build and queue new components while
  // this loop runs.
  waiting.swap(pendingActivation_);
  for (Component* c : waiting) {
    if (!c->destroyed_) Activate(*c);
  }
}

// May be called repeatedly for the same component: awoken_ limits Awake to once, and
// enabledCalled_ limits OnEnable to once until the next OnDisable.
void Scene::Activate(Component& c) {
  // Only here (and when a component moves scenes) may a waiting component become ready to start.
  c.gameObject().scene().startsDue_ = true;
  if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
  // Changing an object's active state during a build also leads here. Without this check its new
  // components would wake before the builder had wired them.
  if (buildDepth_ > 0 &&
      std::find(pendingActivation_.begin(), pendingActivation_.end(), &c) != pendingActivation_.end()) {
    return;  // its turn comes when the build closes
  }
  if (!c.awoken_) {
    // Set before the call, so an Awake that toggles its own object does not run again.
    c.awoken_ = true;
    c.Awake();
    // Awake may have moved the object on (DontDestroyOnLoad): it starts in the scene it is in now.
    Scene& startsIn = c.gameObject().scene();
    startsIn.pendingStart_.push_back(&c);
    startsIn.startsDue_ = true;
    // Awake may also have switched the object off. Its Start stays queued, and OnEnable comes with
    // a later activation.
    if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
}

void Scene::RunPendingStarts() {
  // Start may create components that start in the same pass. Components on inactive objects wait
  // here, often for the whole race: the list is looked at only after an activation, and compacted
  // only when something in it is done.
  if (!startsDue_) return;
  // Lowered before the loop, so an activation made inside a Start raises it again for the next
  // call.
  startsDue_ = false;
  bool anyDone = false;
  // The size is read afresh on each turn, which is how components added by a Start join this pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_ || c->destroyed_) {
      anyDone = true;
      continue;
    }
    // Left in the list untouched, to be tried again after a later activation.
    if (!c->isActiveAndEnabled()) continue;
    c->started_ = true;
    pendingStart_[i] = nullptr;
    anyDone = true;
    c->Start();
  }
  if (!anyDone) return;
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [](Component* c) { return !c || c->started_ || c->destroyed_; }),
                      pendingStart_.end());
}

void Scene::MarkForDestroy(GameObject& object) {
  if (object.destroyed_) return;
  // Only queues a weak reference; destroyed_ stays false until DestroyNow. Queuing an object twice
  // is harmless, as the second turn finds it gone or already destroyed.
  destroyObjects_.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
}

void Scene::MarkForDestroy(Component& component) {
  if (component.destroyed_) return;
  destroyComponents_.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // Taken into a local, since OnDestroy may append to the member queue while this batch is being
    // walked.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& weak : components) {
      if (auto c = weak.lock()) DestroyNow(*c);
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& weak : objects) {
      if (auto o = weak.lock()) DestroyNow(*o);
    }
  }
  // Runs once both queues are empty. It shifts the update lists, so it must not happen inside a
  // ForEach pass.
  CompactComponents();
}

void Scene::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  // Raised before any hook runs, so that a nested call for the same component returns at once.
  c.destroyed_ = true;
  c.StopAllCoroutines();
  c.CancelInvoke();
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  // A component that never woke, such as one on an object that was never active, gets no
  // OnDestroy.
  if (c.awoken_) c.OnDestroy();
  std::replace(components_.begin(), components_.end(), &c, static_cast<Component*>(nullptr));
  RemoveHookUser(c);
  std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
  GameObject& owner = c.gameObject();
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    std::shared_ptr<Component> keep = *it;  // alive until the end of this call
    list.erase(it);
  }
}

void Scene::DestroyNow(GameObject& o) {
  if (o.destroyed_) return;
  o.destroyed_ = true;
  // Erasing the object from objects_ below could drop the last owner while this function still
  // uses it.
  std::shared_ptr<GameObject> keep = std::static_pointer_cast<GameObject>(o.shared_from_this());
  // Children go first, as the engine does.
  auto children = o.transform().children();
  // Walks a copy, because each child detaches itself from this object's list as it goes.
  for (Transform* child : children) DestroyNow(child->gameObject());
  // Last added goes first; each call removes its component from the list, which ends the loop.
  while (!o.components_.empty()) {
    DestroyNow(*o.components_.back());
  }
  if (!tearingDown_) {
    o.transform().SetParent(nullptr, true);
    objects_.erase(std::remove(objects_.begin(), objects_.end(), keep), objects_.end());
  } else {
    o.transform().DetachFromParent();
  }
}

void Scene::CompactComponents() {
  if (!componentsGone_) return;
  componentsGone_ = false;
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  for (auto& users : hookUsers_) users.erase(std::remove(users.begin(), users.end(), nullptr), users.end());
}

// Gives up ownership of this one object and leaves its scene_ pointing here, because Adopt reads
// it to learn where the object came from. Returns null if the object is not in the list.
std::shared_ptr<GameObject> Scene::Release(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
  if (it == objects_.end()) return nullptr;
  std::shared_ptr<GameObject> released = *it;
  objects_.erase(it);
  return released;
}

void Scene::Adopt(std::shared_ptr<GameObject> object) {
  Scene& from = *object->scene_;
  GameObject& moved = *object;
  // Set before the children move, and without any OnDisable or OnEnable: to its components, a move
  // is silent.
  moved.scene_ = this;
  objects_.push_back(std::move(object));
  for (const auto& c : moved.components_) {
    std::replace(from.components_.begin(), from.components_.end(), c.get(), static_cast<Component*>(nullptr));
    from.RemoveHookUser(*c);
    // Joins the end of this scene's update order, whatever place it had before.
    components_.push_back(c.get());
    AddHookUser(*c);
    // A component still waiting for Start takes its place in the queue along, so the old scene
    // does not start it.
    auto waiting = std::find(from.pendingStart_.begin(), from.pendingStart_.end(), c.get());
    if (waiting != from.pendingStart_.end()) {
      *waiting = nullptr;
      pendingStart_.push_back(c.get());
      startsDue_ = true;
    }
  }
  // Each child is released and adopted in turn, which carries the whole subtree across.
  for (Transform* child : moved.transform().children()) child->gameObject().MoveToScene(*this);
}

}  // namespace engine
