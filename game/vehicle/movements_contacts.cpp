#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/common/play_actions.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/car_clearance.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_sounds.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

constexpr float kIgnoreCollisionsAfterPush = 2.f;     // seconds
constexpr float kCarHitByCarClears = 0.5f;            // seconds
constexpr float kIgnoreCollisionsAfterRespawn = 4.f;  // seconds
constexpr int kRespawnAttempts = 20;                  // path points tried
constexpr int kFirstRespawnPoint = 2;                 // path point index
constexpr float kFallbackRespawnHeight = 1.5f;        // units
constexpr float kRespawnProbeLift = 0.5f;             // units
constexpr float kRespawnProbeLength = 10.f;           // units
constexpr int kHitFieldOfViewWidening = 20;           // degrees
constexpr int kBlinks = 4;
constexpr float kBlinkHalfPeriod = 0.15f;  // seconds

bool IsCar(const engine::GameObject& object) {
  return object.CompareTag(GameTags::Player) || object.CompareTag(GameTags::AICar);
}

void Play(engine::ParticleSystem* effect) {
  if (effect) effect->Play();
}

// The player's car talks to the follow camera; a computer car has none of its own.
SmoothFollowCamera* CameraOf(const Movements& car) { return car.isAiCar ? nullptr : SmoothFollowCamera::Instance; }

}  // namespace

void Movements::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider && collision.collider->CompareTag(GameTags::Obstacle)) {
    if (carSounds) carSounds->CarHit();
    Play(obstacleHitParticle);
    if (!isAiCar && !waitForHitRecovery) CountPlayAction(AchievementName::HitObstacles);
    CarHitByObstacle();
    engine::Logger::Log("hitObstacle");
  }
  if (collision.gameObject->CompareTag(GameTags::Toboggan)) carIsOnTrack = true;
  if (collision.gameObject->CompareTag(GameTags::Pool)) landingOnGround = true;
  // A car just made solid again first meets a car it overlaps here, not in a later step.
  if (layerChangeRestoring) blocklayerChanged = IsCar(*collision.gameObject);
  ApplyForce(collision);
}

void Movements::OnCollisionStay(const engine::Collision& collision) {
  if (layerChangeRestoring) blocklayerChanged = IsCar(*collision.gameObject);
}

void Movements::OnCollisionExit(const engine::Collision& collision) {
  if (layerChangeRestoring && IsCar(*collision.gameObject)) blocklayerChanged = false;
}

void Movements::CarHitByObstacle() {
  if (waitForHitRecovery) return;
  waitForHitRecovery = true;
  StartCoroutine("ObstacleHitImpact", ObstacleHitImpact());
}

void Movements::CarHitByGround(bool) {
  engine::Logger::Log("Pause CarHitByGround");
  SetEnabled(true);
  // A car down on the ground goes on touching it (probe, ground trigger, bounces of its body) until the
  // recovery puts it back; restarting the recovery on each report would never let it end.
  if (waitForHitRecovery) return;
  waitForHitRecovery = true;
  StartCoroutine("ObstacleHitImpact", ObstacleHitImpact());
}

void Movements::ApplyForce(const engine::Collision& collision) {
  if (waitForHitRecovery || !IsCar(*collision.gameObject)) return;
  // The haptic pulse for the player's car belongs to the HUD, which this build does not have yet.
  engine::Rigidbody* other = collision.rigidbody;
  if (!other) return;

  const engine::Vector3 normal = collision.GetContact(0).normal;
  const bool fromBehind = engine::Vector::Dot(normal, transform().forward()) > 0.f;
  const float factor = fromBehind ? rearImpactFactor : frontImpactFactor;
  const float tilt = engine::Random::Range(5.f, 15.f);
  const float turn = engine::Random::Range(-75.f, 75.f);
  const float roll = engine::Random::Range(-15.f, 15.f);
  const engine::Quaternion scatter = engine::Quat::Euler(tilt, turn, roll);
  const float ownSpeed = carRigidbody ? engine::Vector::Magnitude(carRigidbody->velocity()) : 0.f;
  other->AddForce(engine::Quat::Rotate(scatter, -normal) * (factor * collisionForceMultiplier * ownSpeed),
                  engine::ForceMode::Impulse);

  if (carSounds) carSounds->CarHit();
  Play(HitParticle);
  carHitByCar = true;
  if (!isAiCar && collision.gameObject->CompareTag(GameTags::AICar)) CountPlayAction(AchievementName::HitAiCars);
  Invoke("IgnoreCollisions", kIgnoreCollisionsAfterPush, &Movements::IgnoreCollisions);
  Invoke("CarHitRecovery", kCarHitByCarClears, &Movements::CarHitRecovery);

  if (fromBehind && isAiCar) {
    StartCoroutine("KillSpeedOnHit", KillSpeedOnHit());
    engine::Logger::Log("ai Car hit got hit from behind");
  }
}

void Movements::CarHitRecovery() { carHitByCar = false; }

void Movements::IgnoreCollisions() {
  ResetLayers();
  if (RestoreLayerBackCalled) return;
  RestoreLayerBackCalled = true;
  StartCoroutine("RestoreLayerBack", RestoreLayerBack());
}

// Judged after each physics step: the contacts of the step that follows the layer change tell.
engine::Routine Movements::RestoreLayerBack() {
  while (true) {
    co_await engine::WaitForFixedUpdate{};
    if (!layerChangeRestoring) break;
    if (!blocklayerChanged) {
      layerChangeRestoring = false;
      break;
    }
    engine::Logger::Log("blocked layer change");
  }
  RestoreLayerBackCalled = false;
}

// A ghost turns solid only once its body is clear of every solid car, or the two would be stuck inside
// each other.
void Movements::ResetLayers() {
  if (gameObject().layer() == GameLayers::Car) return;
  if (!InsideAnotherCar(*this)) {
    SetCarLayer(GameLayers::Car);
  } else if (!IsCoroutineRunning("SolidWhenClear")) {
    StartCoroutine("SolidWhenClear", SolidWhenClear());
  }
}

engine::Routine Movements::SolidWhenClear() {
  do {
    co_await engine::WaitForFixedUpdate{};
  } while (InsideAnotherCar(*this));
  SetCarLayer(GameLayers::Car);
}

void Movements::SetLayerToTrigger() {
  StopCoroutine("SolidWhenClear");
  SetCarLayer(GameLayers::Trigger);
}

void Movements::GhostWhileInsideAnotherCar() {
  if (gameObject().layer() != GameLayers::Car || !InsideAnotherCar(*this)) return;
  SetLayerToTrigger();
  ResetLayers();
}

void Movements::SetCarLayer(int layer) {
  gameObject().SetLayer(layer);
  for (engine::Collider* collider : carBodyColliders) {
    if (collider) collider->gameObject().SetLayer(layer);
  }
}

engine::Routine Movements::ObstacleHitImpact() {
  if (SmoothFollowCamera* camera = CameraOf(*this)) camera->OnCameraFilter_Broken(true);
  // The car stays a ghost until after the respawn: a push's pending return to solid would end it early
  // and the respawn would put the car inside another one.
  CancelInvoke("IgnoreCollisions");
  SetLayerToTrigger();
  co_await engine::WaitForSeconds{durationReduceSpeed};

  if (SmoothFollowCamera* camera = CameraOf(*this)) {
    camera->UpdateFOP(kHitFieldOfViewWidening);
    camera->OnCameraFilter_Broken(false);
  }
  int start = actualWaypoint - engine::Random::Range(3, 6);
  if (start < 3) start = kFirstRespawnPoint;
  co_await FindGroundedPoint(start, kRespawnAttempts);
  if (!isGroundedRespawn && totalPath && start < static_cast<int>(totalPath->size())) {
    PlaceFacingPath((*totalPath)[static_cast<size_t>(start)] + engine::Vec3::up * kFallbackRespawnHeight, start);
  }
  int nearest = 0;
  if (TryFindNearestPathPoint(nearest)) {
    engine::Logger::Log("Player return to Path");
    ReturnToPath(nearest);
  }

  FakeSpeedSystem();
  waitForHitRecovery = false;
  layerChangeRestoring = true;
  Invoke("IgnoreCollisions", kIgnoreCollisionsAfterRespawn, &Movements::IgnoreCollisions);
  StartCoroutine("BlinkCarBody", BlinkCarBody());
  if (!isAiCar) {
    if (SmoothFollowCamera* camera = CameraOf(*this)) camera->ResetFOP();
    InGameUI* ui = inGameUI.get();
    if (engine::Image* fill = ui ? ui->timerProgressionBarFill.get() : nullptr) {
      fill->SetFillAmount(1.f);
      barColor = fill->color;
    }
  }
  co_await engine::WaitForSeconds{durationReduceSpeed};
}

engine::Routine Movements::FindGroundedPoint(int startIndex, int maxAttempts) {
  isGroundedRespawn = false;
  for (int attempt = 0; attempt < maxAttempts; ++attempt) {
    const int index = startIndex - attempt;
    if (totalPath && index >= kFirstRespawnPoint && index < static_cast<int>(totalPath->size())) {
      const engine::Vector3 origin = (*totalPath)[static_cast<size_t>(index)] + engine::Vec3::up * kRespawnProbeLift;
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(origin, engine::Vec3::down, hit, kRespawnProbeLength, groundLayer.value)) {
        const engine::Collider* surface = hit.collider.get();
        if (surface && surface->CompareTag(GameTags::Toboggan)) {
          isGroundedRespawn = true;
          PlaceFacingPath(origin, index);
          if (carRigidbody) carRigidbody->SetAngularVelocity(engine::Vec3::zero);
          if (carController) carController->RespawnVehicle();
          engine::Logger::Log("Grounded position found and set after collision");
          co_return;
        }
      }
    }
    co_await engine::NextFrame{};
  }
  engine::Logger::Log("Failed to find a grounded position within the range");
}

void Movements::PlaceFacingPath(const engine::Vector3& position, int pointIndex) {
  const Path& path = *totalPath;
  const engine::Vector3 along = path[static_cast<size_t>(pointIndex)] - path[static_cast<size_t>(pointIndex - 1)];
  // The path's closing points repeat; a zero segment gives no direction, so the car keeps its heading.
  const engine::Quaternion facing =
      engine::Vector::SqrMagnitude(along) > 0.f ? engine::Quat::LookRotation(along) : transform().rotation();
  transform().SetPositionAndRotation(position, facing);
}

engine::Routine Movements::BlinkCarBody() {
  co_await engine::NextFrame{};
  for (int blink = 0; blink < kBlinks; ++blink) {
    co_await engine::WaitForSeconds{kBlinkHalfPeriod};
    if (carBody) carBody->SetActive(false);
    co_await engine::WaitForSeconds{kBlinkHalfPeriod};
    if (carBody) carBody->SetActive(true);
  }
}

}  // namespace game
