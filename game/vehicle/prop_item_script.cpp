#include "game/vehicle/prop_item_script.h"

#include <array>

#include "engine/content/enum_names.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "game/common/game_layers.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 4> kNames{"Football", "Cone", "Barrel", "BowlingPin"};
constexpr float kGroundProbeLength = 10.f;  // units
constexpr float kReturnDelay = 1.f;         // seconds

}  // namespace

std::string_view ToString(PropItems item) { return engine::EnumName(kNames, item); }

void PropItemScript::Start() {
  initialPosition = transform().position();
  initialRotation = transform().rotation();
  rb = GetComponent<engine::Rigidbody>();
  if (rb) cacheConstraint = rb->constraints();
  AlignToGround();
  WaitForAKnock();
}

void PropItemScript::OnCollisionEnter(const engine::Collision& collision) { ReturnIfOffTrack(*collision.gameObject); }

// The water is a trigger volume over its bed: entering it counts as touching it.
void PropItemScript::OnTriggerEnter(engine::Collider& other) { ReturnIfOffTrack(other.gameObject()); }

void PropItemScript::ReturnIfOffTrack(const engine::GameObject& touched) {
  if (!touched.CompareTag(GameTags::Finish) && !touched.CompareTag(GameTags::Water)) return;
  StopAllCoroutines();
  StartCoroutine(ReturnToStart());
}

void PropItemScript::AlignToGround() {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(transform().position(), engine::Vec3::down, hit, kGroundProbeLength,
                                groundLayer.value)) {
    return;
  }
  transform().SetRotation(engine::Quat::FromToRotation(transform().up(), hit.normal) * transform().rotation());
}

engine::Routine PropItemScript::ReturnToStart() {
  co_await engine::WaitForSeconds{kReturnDelay};
  transform().SetPositionAndRotation(initialPosition, initialRotation);
  AlignToGround();
  if (rb) {
    rb->SetVelocity(engine::Vec3::zero);
    rb->SetAngularVelocity(engine::Vec3::zero);
  }
  WaitForAKnock();
}

// On the slide's slope a ball or a barrel would roll off its spot before the first car came by, and
// roll on for the whole race; asleep, it stays where it was put until a car strikes it.
void PropItemScript::WaitForAKnock() {
  if (rb) rb->Sleep();
}

}  // namespace game
