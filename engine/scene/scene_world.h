#pragma once
// What a scene keeps of its physics world without knowing the physics types: it closes the world before
// its objects go and destroys it after them. PhysicsWorld is the one kind (engine/physics/physics_world.h).
namespace engine {

class SceneWorld {
 public:
  virtual ~SceneWorld() = default;
  // From here on contacts call back into no game code.
  virtual void Close() = 0;
};

}  // namespace engine
