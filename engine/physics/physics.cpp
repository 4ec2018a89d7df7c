// The static queries, run on the active scene's world.
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {
// Looked up on every call, so queries follow a change of active scene.
PhysicsWorld& ActiveWorld() { return SceneManager::GetActiveScene().physics(); }
}  // namespace

// The body wins over the collider: a hit on a child object's collider reports the transform of the
// body it belongs to. Null once neither reference yields an object, so callers that keep a hit
// must check.
Transform* RaycastHit::transform() const {
  if (Rigidbody* rb = rigidbody.get()) return &rb->transform();
  if (Collider* c = collider.get()) return &c->transform();
  return nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return ActiveWorld().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

// The null hit tells the world that only the yes or no is wanted.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return ActiveWorld().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

// The offset serves as direction without being normalised, and the reach is passed separately:
// from (0,0,0) to (0,0,5) the direction is (0,0,5) and the distance 5. Anything past the end point
// is therefore out of reach.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  return ActiveWorld().Raycast(start, end - start, Vector::Distance(start, end), layerMask, triggers, &hit);
}

// Same segment as above, without hit details.
bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
  return ActiveWorld().Raycast(start, end - start, Vector::Distance(start, end), layerMask, triggers, nullptr);
}

// Unlike Raycast, which fills a single hit, this returns a list, by value.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  return ActiveWorld().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return ActiveWorld().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

// Returns references to colliders rather than hits, so there is no contact point or distance to
// read.
std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
  return ActiveWorld().OverlapSphere(position, radius, layerMask, triggers);
}

}  // namespace engine
