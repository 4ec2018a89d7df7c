/*
 * Drives the car through its four wheel colliders and then corrects the rigidbody's velocity and
 * rotation directly. Each physics step reads the body's angles once, runs Move, limits the tilt
 * and handles the first moments without ground contact. m_CurrentTorque links the steps: traction
 * control adjusts it after the wheels have been driven, so the next step's drive uses the new
 * value. Start must run first, since it finds the rigidbody and sets the starting torque.
 */
#include "game/vehicle/car_controller.h"

#include <limits>

#include "engine/core/time.h"
#include "game/vehicle/movements.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kMilesPerHour = 2.2369363f;  // miles per hour in one unit per second
constexpr float kFallbackSpeedCap = 15.f;    // units per second
constexpr float kSteerHelpWindow = 10.f;     // degrees; a larger yaw jump is a reset, not a turn
constexpr float kPitchRollLimit = 30.f;      // degrees
constexpr float kAirbornePushSeconds = 0.2f;
constexpr float kTractionStep = 10.f;     // newton metres, times the traction control
constexpr float kRespawnBrake = 10000.f;  // newton metres

bool Grounded(const engine::WheelCollider* wheel) { return wheel && wheel->isGrounded(); }

// Maps 0..360 degrees to -180..180, so 350 becomes -10 and can be clamped around zero.
float Signed(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }

}  // namespace

float CarController::CurrentSpeed() const {
  return m_Rigidbody ? engine::Vector::Magnitude(m_Rigidbody->velocity()) * kMilesPerHour : 0.f;
}

void CarController::Start() {
  movements = GetComponent<Movements>();
  if (m_WheelColliders[0] && m_WheelColliders[0]->attachedRigidbody()) {
    m_WheelColliders[0]->attachedRigidbody()->SetCenterOfMass(m_CentreOfMassOffset);
  }
  m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  // Starts below full torque in proportion to the traction control: with 1000 and 0.3 the car
  // begins at 700, and TractionControl raises it while the tyres grip.
  m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;
}

void CarController::FixedUpdate() {
  if (!Movements::Moving || !movements || !m_Rigidbody) return;
  if (movements->CarStartedFlying() || movements->finished || movements->waitForHitRecovery) return;
  // Read once: nothing in the drive turns the body before the pitch and roll limit does.
  const Vector3 attitude = engine::Quat::EulerAngles(m_Rigidbody->rotation());
  Move(1.f, attitude);
  // After a push from another car the body may tilt freely until the flag clears.
  if (!movements->carHitByCar) LimitPitchAndRoll(attitude);
  AirbornePush();
}

void CarController::Move(float accel, const Vector3& attitude) {
  for (int i = 0; i < 4; ++i) {
    // A tyre of a wheel set the car does not show is not drawn, and nothing else reads its pose.
    if (!m_WheelColliders[i] || !m_WheelMeshes[i] || !m_WheelMeshes[i]->activeInHierarchy()) continue;
    Vector3 position;
    engine::Quaternion rotation;
    m_WheelColliders[i]->GetWorldPose(position, rotation);
    m_WheelMeshes[i]->transform().SetPositionAndRotation(position, rotation);
  }
  SteerHelper(attitude.y);
  ApplyDrive(engine::Mathf::Clamp01(accel));
  CapSpeed();
  m_Rigidbody->AddForce(-transform().up() * m_Downforce * engine::Vector::Magnitude(m_Rigidbody->velocity()));
  TractionControl();
}

// Turns the velocity by a share of the yaw change since the last step, so the car travels where it
// points. From 30 to 32 degrees with a helper of 0.5, the velocity turns by 1 degree. A wrap from
// 359 to 1 looks like a jump of 358 and is skipped for that step.
void CarController::SteerHelper(float yaw) {
  if (!AllWheelsGrounded()) return;
  if (std::abs(m_OldRotation - yaw) < kSteerHelpWindow) {
    const engine::Quaternion turn = engine::Quat::AngleAxis((yaw - m_OldRotation) * m_SteerHelper, engine::Vec3::up);
    m_Rigidbody->SetVelocity(engine::Quat::Rotate(turn, m_Rigidbody->velocity()));
  }
  // Stored even after a skipped jump, so help resumes from the new yaw on the next step.
  m_OldRotation = yaw;
}

// With accel at 1 the throttle falls only above the target speed: at 250 miles per hour, a target
// of 150 and a full torque of 1000, x is -0.1 and the throttle 0.9. Each wheel gets a quarter of
// the current torque.
void CarController::ApplyDrive(float accel) {
  const float x = m_FullTorqueOverAllWheels != 0.f
                      ? engine::Mathf::Clamp((m_TargetSpeed - CurrentSpeed()) / m_FullTorqueOverAllWheels, -1.f, 1.f)
                      : 0.f;
  const float throttle = engine::Mathf::Clamp01(accel + x);
  for (engine::WheelCollider* wheel : m_WheelColliders) {
    if (wheel) wheel->SetMotorTorque(m_CurrentTorque * 0.25f * throttle);
  }
}

void CarController::CapSpeed() {
  // Lets a push from another car carry this one past its cap.
  if (movements && movements->carHitByCar) return;
  const float cap = movements ? movements->speed * movements->speedMultiplier : kFallbackSpeedCap;
  const Vector3 velocity = m_Rigidbody->velocity();
  if (AnyWheelGrounded()) {
    if (engine::Vector::Magnitude(velocity) > cap) m_Rigidbody->SetVelocity(engine::Vector::Normalized(velocity) * cap);
    return;
  }
  // The cap is the drive's: with no wheel on anything the car falls under gravity, and only its speed
  // across the ground is held.
  const Vector3 across{velocity.x, 0.f, velocity.z};
  const float acrossSpeed = engine::Vector::Magnitude(across);
  if (acrossSpeed > cap) {
    // With a cap of 15 and 20 across the ground, x and z shrink by 0.75 while the vertical speed
    // stays.
    const Vector3 held = across * (cap / acrossSpeed);
    m_Rigidbody->SetVelocity({held.x, velocity.y, held.z});
  }
}

// Runs once per driven wheel, so four gripping wheels can raise the shared torque by four steps in
// one call, up to the full torque. Slip at or over the limit lowers it instead.
void CarController::TractionControl() {
  const auto driven = [this](int wheel) {
    switch (m_CarDriveType) {
      case CarDriveType::FrontWheelDrive: return wheel < 2;
      case CarDriveType::RearWheelDrive: return wheel >= 2;
      case CarDriveType::FourWheelDrive: return true;
    }
    return true;
  };
  for (int i = 0; i < 4; ++i) {
    engine::WheelCollider* wheel = m_WheelColliders[i];
    if (!wheel || !driven(i)) continue;
    engine::WheelHit hit;
    if (!wheel->GetGroundHit(hit)) {
      wheel->SetMotorTorque(m_CurrentTorque * 0.25f);
    } else if (hit.forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0.f) {
      m_CurrentTorque -= kTractionStep * m_TractionControl;
    } else {
      m_CurrentTorque = std::min(m_CurrentTorque + kTractionStep * m_TractionControl, m_FullTorqueOverAllWheels);
    }
  }
}

// A pitch of 320 reads as -40 and is held at -30. Yaw passes through unchanged, leaving the
// heading alone.
void CarController::LimitPitchAndRoll(const Vector3& euler) {
  const float pitch = engine::Mathf::Clamp(Signed(euler.x), -kPitchRollLimit, kPitchRollLimit);
  const float roll = engine::Mathf::Clamp(Signed(euler.z), -kPitchRollLimit, kPitchRollLimit);
  m_Rigidbody->SetRotation(engine::Quat::Euler(pitch, euler.y, roll));
}

void CarController::AirbornePush() {
  if (AnyWheelGrounded()) {
    isAirborne = false;
    return;
  }
  // The first step without ground contact restarts the timer; touching down with any wheel arms it
  // again.
  if (!isAirborne) {
    isAirborne = true;
    airborneTime = 0.f;
    initialVelocity = m_Rigidbody->velocity();
  }
  const float step = engine::Time::fixedDeltaTime();
  airborneTime += step;
  if (airborneTime > kAirbornePushSeconds) return;
  m_Rigidbody->AddForce(transform().forward() * m_CurrentTorque * step, engine::ForceMode::Acceleration);
  m_Rigidbody->AddForce(engine::Vec3::down * m_Downforce * step, engine::ForceMode::Acceleration);
  CapSpeed();
}

// A missing wheel counts as off the ground, so a single empty slot turns steer help off.
bool CarController::AllWheelsGrounded() const {
  for (const engine::WheelCollider* wheel : m_WheelColliders) {
    if (!Grounded(wheel)) return false;
  }
  return true;
}

bool CarController::AnyWheelGrounded() const {
  for (const engine::WheelCollider* wheel : m_WheelColliders) {
    if (Grounded(wheel)) return true;
  }
  return false;
}

void CarController::ApplyBrakes(float torque) {
  for (engine::WheelCollider* wheel : m_WheelColliders) {
    if (wheel) wheel->SetBrakeTorque(torque);
  }
}

// Stops the body at once and holds it with the brakes for a second; needs the rigidbody found in
// Start.
void CarController::RespawnVehicle() {
  ApplyBrakes(kRespawnBrake);
  m_Rigidbody->SetVelocity(engine::Vec3::zero);
  m_Rigidbody->SetAngularVelocity(engine::Vec3::zero);
  StartCoroutine("ReleaseBrakes", ReleaseBrakes());
}

engine::Routine CarController::ReleaseBrakes() {
  co_await engine::WaitForSeconds{1.f};
  ApplyBrakes(0.f);
}

}  // namespace game
