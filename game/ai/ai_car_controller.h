#pragma once
// The computer driver of an AI car. It steers the car's Movements in place of touch input: it relaxes the
// steering toward the centre, now and then picks a point far down the path that lies well below the car,
// swerves off the slide toward it, and in the air points the car's FlightMotion at it and lets it land.
// The spawner tunes typeOfAI, jumpDelay and maxJumpCount right after creating the car.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/common/game_layers.h"
#include "game/common/type_of_ai.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class Movements;

class AICarController : public engine::Component {
 public:
  TypeOfAI typeOfAI = TypeOfAI::wayPointOnly;
  // The layers the landing ray may hit: the slide.
  engine::LayerMask pathLayerMask{1 << GameLayers::Toboggan};
  Movements* movements = nullptr;
  // The visual body, rolled while swerving and set upright in flight; optional.
  engine::Transform* car = nullptr;
  engine::Rigidbody* rb = nullptr;
  float carRotationValue = 2.f;
  float releaseHardness = 2.f;     // rate at which the steering returns to the centre
  float _timer = 0.f;              // time on the slide since the last shortcut check
  float jumpDelay = 10.f;          // seconds between shortcut checks
  int maxJumpCount = 4;            // shortcuts left
  float jumpDecisionHeight = 8.f;  // units
  bool fakeDeviation = false;      // swerving toward a chosen shortcut target
  engine::Vector3 jumpTargetPosition{0.f};
  engine::Vector3 lastJumpPosition{0.f};
  float rayDistance = 3.f;           // units
  float initialLandingDelay = 0.5f;  // seconds
  float landingWaitTime = 0.f;       // seconds
  float jumpForce = 10.f;
  engine::Vector3 targetGoal{0.f};  // the end of the race path
  float deviationSmoothing = 50.f;
  bool findingJumpOpportunity = false;
  float significantPathReduction = 200.f;  // path a shortcut must skip; redrawn by every search
  float flyingStraightDuration = 0.5f;     // seconds
  float flyingTime = 0.f;                  // seconds
  bool isJumping = false;
  bool carHit = false;
  bool isFinished = false;
  bool isPooled = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The reaction to a touched surface, by its tag; also called by the landing probe of Movements.
  void OnCollisionCallBack(std::string_view other);
  // The finish-line jump is over.
  void AICarReached();

  void CheckForJumpOpportunity();
  engine::Routine FindJumpOpportunity();
  bool IsJumpBeneficial(const engine::Vector3& potentialLandingPoint, int potentialLandingIndex);
  // Closer to the end of the race path than the car is.
  bool IsJumpBeneficial(const engine::Vector3& potentialLandingPoint) const;
  float CalculateRemainingPathLength(int startIndex) const;

  void AdjustDeviationAndRotationOnPath();
  float CalculateDeviationAdjustment() const;
  // One physics step of steering in flight: straight on at first, then at the target; once the landing
  // delay is over, down onto the slide.
  void ControlInAir();
  void TurnOffGameobject();

  // Shortcut entry points for callers other than the driving loop.
  void PrepareForJump(const engine::Vector3& target);
  void UpdateJumpTarget(const engine::Vector3& target);
  void StartFlyingTowardsTarget(const engine::Vector3& target);

 private:
  engine::Routine StartRoutine();
  bool CanDrive() const;
  void DriveOnPath(float step);
  void StopDriving();

  // The path left from one waypoint, kept for the next landing point weighed against it.
  struct RemainingPath {
    std::shared_ptr<const std::vector<engine::Vector3>> path;  // held, so that its address stays its own
    int index = 0;
    float length = 0.f;
  };
  RemainingPath remainingFrom_;
};

}  // namespace game
