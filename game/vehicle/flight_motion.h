#pragma once
// How a car moves while it is off the slide, whichever driver has it: the take-off jump that throws it
// clear, the glide on its wings (and the fall once they fold), and the touch-down back on the race path.
// It alone writes the car's pose, its body's velocity and `Movements::onPath` in flight; a driver only
// steers it. The player turns the heading with a swipe; the computer driver names the point to fly at
// and says when the car may come down.
//
// The two cars keep their own glide: the player's car flies as a body whose velocity is set each step,
// so it bumps off what it meets, while a computer car is carried along its heading step by step.
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

class Movements;

// A look for somewhere to come down: a ray straight down from the car, `length` units long, against
// `layers`; a hit counts only nearer than `reach`.
struct LandingProbe {
  float length = 0.f;
  float reach = 0.f;
  engine::LayerMask layers{};
};

// A computer driver's wishes for one physics step of a flight.
struct FlightSteering {
  std::optional<engine::Vector3> target;  // turn toward this point; without one the heading holds
  std::optional<LandingProbe> landing;    // without one the car stays up
};

class FlightMotion : public engine::Component {
 public:
  // The car's vehicle controller; the car's own when not set.
  Movements* movements = nullptr;

  void Awake() override;
  // One step of the glide, after the car's driver has steered (the car templates add this last).
  void FixedUpdate() override;

  // The player's swipe: turns the car about its own up axis at once, levelled first while the wings are
  // out. Only off the slide.
  void Turn(float degrees);
  // A driver's steering toward a target and down onto the slide, kept until it steers again or the next
  // take-off. The player's car comes down wherever its own probe meets the slide.
  void Steer(const FlightSteering& steering);
  const FlightSteering& steering() const { return steering_; }

  // Leaves the path with the take-off jump; the flight's wings, timer and sounds are the caller's.
  void TakeOff();
  // Back on the path at path point `nearestId`.
  void TouchDown(int nearestId);

  // Limits the pitch of `q` to 45 degrees either way, keeping its yaw and roll.
  static engine::Quaternion ClampRotationAroundXAxis(const engine::Quaternion& q);

 private:
  bool Gliding() const;
  engine::Routine EjectionJump();
  // Turns the car toward the steering's target; the direction to fly this step.
  engine::Vector3 SteerTowardTarget();
  // The player's glide and landing probe.
  void HandleOffPathMovement(const engine::Vector3& direction);
  void DetectReturnToThePath();
  // The computer car's glide and landing.
  void CarryAlong(const engine::Vector3& direction);
  void AttemptLanding(const LandingProbe& probe);
  void LandOnPath(const engine::Vector3& position);
  void CheckIfAiCloseEnoughToLand();

  FlightSteering steering_;
};

}  // namespace game
