/*
 * Brings body collisions, trigger entries and outside probe reports together in `ReportContact`,
 * which picks the outcome from the surface's tag. `isFinished` and `isPooled` keep a crash or a
 * goal from being handled twice, and `levelNo` decides whether ground and water end the race or
 * only put the car back. A ground hit goes on to `HitGround`, which works from real contacts or,
 * without a collision, from the given normal and point.
 */
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/common/game_layers.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"

namespace game {
namespace {

constexpr float kTriggerProbeLength = 0.8f;  // units
constexpr float kGroundHitLift = 0.2f;       // units
constexpr float kMinBounceImpulse = 200.f;   // mass x units per second
constexpr float kMaxBounceImpulse = 250.f;   // mass x units per second
// Below this saved level number the water and the ground respawn the car instead of ending the race.
constexpr int kLastForgivingLevel = 1;
constexpr float kGroundCrashPanelDelay = 2.f;  // seconds
constexpr float kWaterCrashPanelDelay = 0.5f;  // seconds

std::string Describe(const engine::Vector3& v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

// Needs a unit normal. A velocity of (3, -4, 0) against (0, 1, 0) has a dot product of -4 and
// comes out as (3, 4, 0).
engine::Vector3 Reflect(const engine::Vector3& velocity, const engine::Vector3& normal) {
  return velocity - normal * (2.f * engine::Vector::Dot(velocity, normal));
}

// A point already inside the box comes back unchanged.
engine::Vector3 ClosestPointOf(const engine::Bounds& bounds, const engine::Vector3& point) {
  const engine::Vector3 low = bounds.min();
  const engine::Vector3 high = bounds.max();
  return {engine::Mathf::Clamp(point.x, low.x, high.x), engine::Mathf::Clamp(point.y, low.y, high.y),
          engine::Mathf::Clamp(point.z, low.z, high.z)};
}

const engine::Quaternion& GroundHitRotation() {
  static const engine::Quaternion flat = engine::Quat::Euler(90.f, 0.f, 0.f);
  return flat;
}

}  // namespace

void Player::OnCollisionEnter(const engine::Collision& collision) {
  // The zero normal and point are never used for the bounce, because `HitGround` reads the
  // contacts whenever a collision is passed.
  ReportContact(collision.collider ? collision.collider->tag() : collision.gameObject->tag(), engine::Vec3::zero,
                engine::Vec3::zero, &collision);
}

void Player::OnTriggerEnter(engine::Collider& other) {
  // A trigger entry brings no contact normal, so a short ray from the trigger's origin towards the
  // car looks for a surface. Whatever it meets within 0.8 units supplies the tag, normal and
  // point.
  const engine::Vector3 from = other.transform().position();
  const engine::Vector3 towardCar = engine::Vector::Normalized(transform().position() - from);
  const int mask = movements ? movements->layerMask.value : engine::Physics::DefaultRaycastLayers;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, towardCar, hit, kTriggerProbeLength, mask)) {
    if (const engine::Collider* surface = hit.collider.get()) {
      ReportContact(surface->tag(), hit.normal, hit.point, nullptr);
      return;
    }
  }
  // When the ray finds nothing, only water still counts. The direction towards the car stands in
  // for the normal.
  if (other.CompareTag(GameTags::Water) && !isFinished) {
    ReportContact(std::string(GameTags::Water), towardCar, ClosestPointOf(other.bounds(), transform().position()),
                  nullptr);
    engine::Logger::Log("water");
  }
}

void Player::ReportContact(const std::string& tag, const engine::Vector3& normal, const engine::Vector3& point,
                           const engine::Collision* collision) {
  engine::Logger::Log("other " + tag);
  InGameUI* ui = inGameUi.get();
  // Saved levels up to 1 are forgiving; from 2 on, ground or water ends the race.
  const bool forgiving = levelNo <= kLastForgivingLevel;
  auto crash = [&](float panelDelay) {
    // Once set, later ground and water contacts fall through both branches, so the end panel is
    // requested once.
    isFinished = true;
    if (ui) ui->End(panelDelay);
    if (movements) movements->SetEnabled(false);
  };

  // On the forgiving levels a car already waiting to be put back goes on touching the ground or the
  // water; only its first touch splashes and bounces.
  const bool alreadyDown = forgiving && movements && movements->waitForHitRecovery;
  if (tag == GameTags::Finish && !isFinished) {
    if (!forgiving) crash(kGroundCrashPanelDelay);
    // The bounce comes before the recovery call below, so it acts on the velocity the car arrived
    // with.
    if (!alreadyDown) HitGround(normal, point, collision);
    if (forgiving && movements) movements->CarHitByGround(true);
  } else if (tag == GameTags::Water && !isFinished) {
    if (!forgiving) {
      crash(kWaterCrashPanelDelay);
    } else if (movements) {
      movements->CarHitByGround(true);
    }
    // `alreadyDown` was read before `CarHitByGround`, so a first touch still splashes whatever
    // that call changes.
    if (waterSplash && !alreadyDown) engine::Instantiate(*waterSplash, transform().position(), engine::Quat::identity);
  } else if (tag == GameTags::Pool && !isPooled) {
    // `PlayerCarReached` sets the same flag, so a pool contact after the finish sequence does not
    // report the goal again.
    isPooled = true;
    if (ui) ui->PlayerReachedGoal();
    if (movements) movements->SetEnabled(false);
  }
}

void Player::HitGround(const engine::Vector3& normal, const engine::Vector3& point,
                       const engine::Collision* collision) {
  if (collision) {
    if (CarGroundHit) {
      // A real collision raises dust at the car's own position; the probe case below uses the hit
      // point.
      engine::Instantiate(*CarGroundHit, transform().position() + engine::Vec3::up * kGroundHitLift,
                          GroundHitRotation());
    }
    ApplyForceOnCollision(*collision);
    return;
  }
  if (CarGroundHit) engine::Instantiate(*CarGroundHit, point + engine::Vec3::up * kGroundHitLift, GroundHitRotation());
  if (rb) {
    const engine::Vector3 bounced = Reflect(rb->velocity(), normal);
    engine::Logger::Log("hitNormal scaledVelocity " + Describe(bounced));
    // Only the direction comes from the reflected velocity; the strength is random. On a body of
    // mass 1000, an impulse of 200 to 250 changes the speed by 0.2 to 0.25 units per second.
    rb->AddForce(engine::Vector::Normalized(bounced) * engine::Random::Range(kMinBounceImpulse, kMaxBounceImpulse),
                 engine::ForceMode::Impulse);
  }
}

void Player::ApplyForceOnCollision(const engine::Collision& collision) {
  if (!rb) return;
  // Each contact adds its own impulse, so a hit with several contacts pushes harder than one with
  // a single contact.
  for (const engine::ContactPoint& contact : collision.contacts) {
    const engine::Vector3 bounced = Reflect(rb->velocity(), contact.normal);
    rb->AddForce(engine::Vector::Normalized(bounced) * engine::Random::Range(kMinBounceImpulse, kMaxBounceImpulse),
                 engine::ForceMode::Impulse);
  }
  engine::Logger::Log("force applied to player car");
}

}  // namespace game
