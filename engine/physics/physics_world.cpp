#include "engine/physics/physics_world.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}

}  // namespace engine
