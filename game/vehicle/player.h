#pragma once
// The player's car: turns the drag into the car's steering value (on the slide and in flight) and
// decides what touching the ground, the water or the goal pool means for the race.
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"

namespace game {

class InGameUI;
class Movements;

class Player final : public engine::Component {
 public:
  // Raised every control step for the tutorials: the steering target (1 in flight) and whether the car flies.
  using OnGameTutorial = engine::Event<float, bool>;
  inline static OnGameTutorial onGameTutorial;

  float deviation = 0.f;        // own copy of the steering value
  float releaseHardness = 0.f;  // rate of return to zero, set by the template
  float dragControl = 0.f;
  float inputSensitivity = 0.5f;
  float smoothingFactor = 10.f;
  float flyingRotationControl = 0.f;
  Movements* movements = nullptr;
  engine::Rigidbody* rb = nullptr;

  // Contacts (player_contacts.cpp).
  const engine::Template* waterSplash = nullptr;
  const engine::Template* CarGroundHit = nullptr;
  engine::Ref<InGameUI> inGameUi;
  int levelNo = 0;  // the saved level number when the car started
  bool isFinished = false;
  bool isPooled = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  // What touching a surface with `tag` means: crash, respawn or goal. `collision` is null for a probe hit.
  void ReportContact(const std::string& tag, const engine::Vector3& normal, const engine::Vector3& point,
                     const engine::Collision* collision);
  void ApplyForceOnCollision(const engine::Collision& collision);
  // The ground hit's dust and bounce: off the contact's points, or off the probe's `normal` at `point`.
  void HitGround(const engine::Vector3& normal, const engine::Vector3& point, const engine::Collision* collision);
  // The finish sequence ended: the car is in the goal pool.
  void PlayerCarReached();
};

}  // namespace game
