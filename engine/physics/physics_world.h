#pragma once
// One Bullet world per scene. (Being filled in: bodies, colliders, queries, contacts.)
namespace engine {

class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: syncs moved transforms into bodies, steps Bullet, writes poses back, then sends
  // trigger and collision callbacks in a fixed order.
  void Step(float dt);

 private:
  Scene& scene_;
};

}  // namespace engine
