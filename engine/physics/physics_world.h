#pragma once
// One Bullet world per scene. Rigidbodies, colliders and wheels register while enabled; Step runs one
// fixed step: moved transforms go into the bodies, wheels push, Bullet steps, poses come back, then
// trigger and collision callbacks go out in creation order of the colliders.
#include <memory>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene_world.h"

namespace engine {

class Scene;

class PhysicsWorld final : public SceneWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;  // components still registered are handed to their current scene's world
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float dt);
  // The scene calls this before it destroys its objects: from then on nothing is simulated and no
  // callbacks go out, not even the exits of the colliders going away.
  void Close() override;

  // What the Physics facade runs; `hit` may be null.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit) const;
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers) const;
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int layerMask,
                  QueryTriggerInteraction triggers, RaycastHit* hit) const;
  std::vector<Ref<Collider>> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                           QueryTriggerInteraction triggers) const;

  // Engine side: the physics sources reach the Bullet state through it.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  // Brought up to date for a query, which may be one that finds triggers.
  Impl& Synced(bool findsTriggers) const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
