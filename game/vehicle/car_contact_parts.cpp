#include "game/vehicle/car_contact_parts.h"

#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/vehicle/collision_force_applier.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"

namespace game {
namespace {

// On a car of mass 1000 this changes the other car's speed by a tenth of the pusher's speed, times the
// rear or front factor: a bump rather than a launch.
constexpr float kCarPushMultiplier = 100.f;
constexpr float kBurstSeconds = 0.3f;
const engine::Color kCarHitSparks{1.f, 0.85f, 0.3f, 1.f};
const engine::Color kObstacleHitDebris{0.6f, 0.5f, 0.4f, 1.f};
constexpr float kImpactLifetime = 0.8f;  // seconds
const engine::Color kGroundDust{0.55f, 0.45f, 0.3f, 0.9f};
const engine::Color kSplash{0.85f, 0.95f, 1.f, 0.9f};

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

// A one-off cloud where the player's car meets the ground or the water, thrown up whatever the rotation
// it is placed with (`pitch` turns the burst's forward to the world's up); it removes itself once its
// particles are gone.
engine::GameObject& BuildImpactCloud(engine::Scene& scene, const std::string& name, const engine::Color& color,
                                     float speed, float pitch) {
  engine::GameObject& cloud = scene.CreateGameObject(name);
  engine::GameObject& holder = scene.CreateGameObject("Burst", &cloud.transform());
  holder.transform().SetLocalEulerAngles({pitch, 0.f, 0.f});
  auto& burst = holder.AddComponent<engine::ParticleSystem>();
  burst.loop = false;
  burst.duration = kBurstSeconds;
  burst.emissionRate = 120.f;
  burst.startLifetime = kImpactLifetime;
  burst.startSpeed = speed;
  burst.startSize = 0.3f;
  burst.coneAngle = 60.f;
  burst.gravity = {0.f, -9.81f, 0.f};
  burst.startColor = color;
  burst.playOnAwake = true;
  engine::Destroy(cloud, kBurstSeconds + kImpactLifetime);
  return cloud;
}

const engine::Template& GroundHitCloud() {
  static const engine::Template recipe{"CarGroundHit", [](engine::Scene& scene) -> engine::GameObject& {
                                         return BuildImpactCloud(scene, "CarGroundHit", kGroundDust, 3.f, 180.f);
                                       }};
  return recipe;
}

const engine::Template& WaterSplashCloud() {
  static const engine::Template recipe{"WaterSplash", [](engine::Scene& scene) -> engine::GameObject& {
                                         return BuildImpactCloud(scene, "WaterSplash", kSplash, 6.f, -90.f);
                                       }};
  return recipe;
}

}  // namespace

void AddContactParts(engine::GameObject& car, Movements& movements) {
  auto& pusher = car.AddComponent<CollisionForceApplier>();
  pusher.carRigidbody = car.GetComponent<engine::Rigidbody>();
  pusher.movements = &movements;
  movements.collisionForceMultiplier = kCarPushMultiplier;
  movements.HitParticle = &AddBurst(car, "HitParticle", kCarHitSparks);
  movements.obstacleHitParticle = &AddBurst(car, "ObstacleHitParticle", kObstacleHitDebris);
  if (Player* player = car.GetComponent<Player>()) {
    player->CarGroundHit = &GroundHitCloud();
    player->waterSplash = &WaterSplashCloud();
  }
}

}  // namespace game
