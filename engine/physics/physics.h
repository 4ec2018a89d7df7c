#pragma once
// The physics facade: project settings (gravity, layer names, which layers collide) and queries on the
// active scene's world.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/object.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point{0.f};
  Vector3 normal{0.f};
  float distance = 0.f;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // empty for a static collider
  // The hit rigidbody's transform, else the collider's; null once the collider is gone.
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  // What QueryTriggerInteraction::UseGlobal resolves to; false unless set.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The built-in layers 0 to 2, 4 and 5 keep their names.
  static void SetLayerName(int layer, std::string name);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  // Built-in layer names only, every pair colliding, standard gravity, queries missing triggers.
  static void ResetSettings();
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that collide with `layer`, as a mask.
  static int GetLayerCollisionMask(int layer);
  // Changes with every change of the collision matrix.
  static uint64_t layerCollisionRevision();

  // The layer mask filters on the hit collider's layer. Queries see poses as of the last physics step.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // In creation order of the colliders.
  static std::vector<Ref<Collider>> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
