/*
 * Steers a car sideways by picking a random lateral target, easing the deviation in Movements
 * towards it, and picking another when a random time is up. Leaving a jump pad adds an upward
 * impulse. Start must find Movements, or Update does nothing.
 */
#include "game/ai/ai.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicle/movements.h"

namespace game {

namespace {

constexpr std::string_view kJumpPadTag = "Jump";

}  // namespace

void AI::Start() {
  _movements = GetComponent<Movements>();
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  // Targets are drawn from both sides of zero up to this limit: a threshold of 1 with the margin
  // of 0.1 gives -0.9 to 0.9.
  if (_movements) _maxDeviation = _movements->ejectionThresold - _marginFromEjection;
}

void AI::Update() {
  if (!Movements::Moving || !_movements) return;
  const float frame = engine::Time::deltaTime();
  if (_timer > _currentDeviationDuration) {
    _currentDeviationDuration = engine::Random::Range(deviationChangeTimeRange.x, deviationChangeTimeRange.y);
    _targetDeviation = engine::Random::Range(-_maxDeviation, _maxDeviation);
    _timer = 0.f;
  }
  if (_movements->deviationModifAuthorization) {
    // Covers a share of the remaining gap each frame: with `dragControl` 1 and a frame of 0.02 s,
    // a gap of 0.5 shrinks by 0.01. The clamp prevents overshoot on a long frame.
    _movements->deviation += (_targetDeviation - _movements->deviation) * engine::Mathf::Clamp01(dragControl * frame);
  }
  _timer += frame;
}

void AI::OnCollisionExit(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(kJumpPadTag)) return;
  if (rb) rb->AddForce(engine::Vec3::up * jumpForce, engine::ForceMode::Impulse);
  isJumping = true;
  engine::Logger::Log("jumop");
  if (rb && (landLayer.value & (1 << collision.gameObject->layer())) != 0) {
    rb->SetVelocity(engine::Vec3::zero);
    isJumping = false;
  }
}

}  // namespace game
