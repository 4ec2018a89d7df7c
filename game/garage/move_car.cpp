/*
 * Brings the showcase car to its spot, by a tween or at once, then lets its height bounce for a
 * second. MoveCar publishes itself through `instance` and holds `canRotateTyre` true during the
 * drive; CarWheelRotatorGarage polls both to know when to spin the wheels. CarEntryDrift works on
 * its own, moving its object when enabled.
 */
#include "game/garage/move_car.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/save/constant.h"

namespace game {
namespace {

constexpr float kDriveInSeconds = 1.5f;
constexpr float kSettleSeconds = 1.f;
constexpr float kWheelTurnScale = 20.f;  // degrees per unit driven

}  // namespace

void MoveCar::Start() {
  instance = this;
  canRotateTyre = true;
  engine::GameObject* spot = target.get();
  // Without a target the car's own position is the destination, so it stays where it is.
  const engine::Vector3 destination = spot ? spot->transform().position() : transform().position();
  if (Constant::isComingFromSplash) {
    engine::Ref<MoveCar> self(this);
    engine::Tween::Move(gameObject(), destination, kDriveInSeconds).OnComplete([self] {
      if (MoveCar* car = self.get()) {
        car->canRotateTyre = false;
        car->StartCoroutine("SettleSuspension", car->SettleSuspension(car->transform().position()));
      }
    });
    return;
  }
  canRotateTyre = false;
  transform().SetPosition(destination);
  StartCoroutine("SettleSuspension", SettleSuspension(destination));
}

void MoveCar::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Routine MoveCar::SettleSuspension(engine::Vector3 finalPosition) {
  const float amplitude = suspensionAmplitude * 0.5f;
  const float start = engine::Time::time();
  for (float t = engine::Time::time(); t < start + kSettleSeconds; t = engine::Time::time()) {
    // The first factor fades the bounce from full to zero, which fits because kSettleSeconds is 1.
    // With the default amplitude halved to 0.05, the lift is at most 0.025 after half a second.
    const float lift = (1.f - (t - start)) * amplitude * std::sin(t * suspensionFrequency);
    transform().SetPosition(finalPosition + engine::Vector3{0.f, lift, 0.f});
    co_await engine::NextFrame{};
  }
  // The last step of the loop can leave a small lift, so the exact position is restored.
  transform().SetPosition(finalPosition);
}

// The angle is shared: each wheel in the list turns a step further than the one before it.
void CarWheelRotatorGarage::Update() {
  if (!MoveCar::instance || !MoveCar::instance->canRotateTyre) return;
  for (const auto& model : wheelModels) {
    engine::GameObject* wheel = model.get();
    if (!wheel) continue;
    // With a fixed step of 0.02 seconds and default speeds this adds 0.4 degrees per wheel, so
    // four wheels advance the shared angle by 1.6 degrees per update.
    wheelRotation += engine::Time::fixedDeltaTime() * speed * speedMultiplier * kWheelTurnScale;
    const engine::Vector3 euler = wheel->transform().localEulerAngles();
    wheel->transform().SetLocalRotation(engine::Quat::Euler(wheelRotation, euler.y, euler.z));
  }
}

void CarEntryDrift::OnEnable() {
  startPosition = transform().position();
  if (engine::GameObject* spot = targetPosition.get()) transform().SetPosition(spot->transform().position());
}

}  // namespace game
