#include "game/vehicle/car_contact_parts.h"

#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "game/vehicle/collision_force_applier.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

// On a car of mass 1000 this changes the other car's speed by a tenth of the pusher's speed, times the
// rear or front factor: a bump rather than a launch.
constexpr float kCarPushMultiplier = 100.f;
constexpr float kBurstSeconds = 0.3f;
const engine::Color kCarHitSparks{1.f, 0.85f, 0.3f, 1.f};
const engine::Color kObstacleHitDebris{0.6f, 0.5f, 0.4f, 1.f};

engine::ParticleSystem& AddBurst(engine::GameObject& car, const std::string& name, const engine::Color& color) {
  engine::GameObject& holder = car.scene().CreateGameObject(name, &car.transform());
  auto& burst = holder.AddComponent<engine::ParticleSystem>();
  burst.loop = false;
  burst.duration = kBurstSeconds;
  burst.emissionRate = 60.f;
  burst.startLifetime = 0.5f;
  burst.startSpeed = 4.f;
  burst.startSize = 0.15f;
  burst.coneAngle = 70.f;
  burst.gravity = {0.f, -9.81f, 0.f};
  burst.startColor = color;
  return burst;
}

}  // namespace

void AddContactParts(engine::GameObject& car, Movements& movements) {
  auto& pusher = car.AddComponent<CollisionForceApplier>();
  pusher.carRigidbody = car.GetComponent<engine::Rigidbody>();
  pusher.movements = &movements;
  movements.collisionForceMultiplier = kCarPushMultiplier;
  movements.HitParticle = &AddBurst(car, "HitParticle", kCarHitSparks);
  movements.obstacleHitParticle = &AddBurst(car, "ObstacleHitParticle", kObstacleHitDebris);
}

}  // namespace game
