/*
 * Pushes a prop away from the car when the two collide, with an impulse of car speed times
 * forceMultiplier times a weight for the kind of prop. With the default multiplier of 2, a car at
 * speed 10 gives a barrel 30 and a cone 10.
 */
#include "game/vehicle/collision_force_applier.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/common/game_layers.h"
#include "game/race_ui/sound_manager.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/prop_item_script.h"

namespace game {
namespace {

float WeightOf(std::string_view prop) {
  if (prop == ToString(PropItems::Cone)) return 0.5f;
  if (prop == ToString(PropItems::Barrel)) return 1.5f;
  return 1.f;
}

}  // namespace

void CollisionForceApplier::Awake() {
  // A body or controller assigned beforehand is kept.
  if (!carRigidbody) carRigidbody = GetComponent<engine::Rigidbody>();
  if (!movements) movements = GetComponent<Movements>();
}

void CollisionForceApplier::OnCollisionEnter(const engine::Collision& collision) {
  engine::Rigidbody* prop = collision.rigidbody;
  if (!prop || !collision.collider || !collision.collider->CompareTag(GameTags::Prop)) return;
  // Points from the car's position to the first contact, so the prop leaves on the side where it
  // was struck.
  const engine::Vector3 away = engine::Vector::Normalized(collision.GetContact(0).point - transform().position());
  const PropItemScript* item = prop->GetComponent<PropItemScript>();
  // Without a kind the prop takes the unweighted impulse, and no sound plays.
  if (!item) {
    prop->AddForce(away * (CarSpeed() * forceMultiplier), engine::ForceMode::Impulse);
    return;
  }
  prop->AddForce(away * CalculateForceBasedOnObject(ToString(item->propItem)), engine::ForceMode::Impulse);
  if (movements && !movements->isAiCar && SoundManager::instance) {
    SoundManager::instance->PlayAudioClip(SoundManager::Sound::propHit);
  }
}

float CollisionForceApplier::CalculateForceBasedOnObject(std::string_view tag) const {
  return CarSpeed() * forceMultiplier * WeightOf(tag);
}

float CollisionForceApplier::CarSpeed() const {
  return carRigidbody ? engine::Vector::Magnitude(carRigidbody->velocity()) : 0.f;
}

}  // namespace game
