#pragma once
// The wheel drive: full throttle on all wheels, the car's speed held at the cap its Movements allows,
// steer help, downforce, traction control, a pitch and roll limit and a short push after take-off.
// It never steers; the heading comes from Movements.
#include <array>

#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/component.h"

namespace game {

class Movements;
class Player;

enum class CarDriveType { FrontWheelDrive, RearWheelDrive, FourWheelDrive };
enum class SpeedType { MPH, KPH };

class CarController : public engine::Component {
 public:
  static constexpr int NoOfGears = 5;

  CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
  std::array<engine::WheelCollider*, 4> m_WheelColliders{};  // 0, 1 front; 2, 3 rear
  std::array<engine::GameObject*, 4> m_WheelMeshes{};
  engine::Vector3 m_CentreOfMassOffset{0.f};
  float m_MaximumSteerAngle = 0.f;
  float m_SteerHelper = 0.f;
  float m_TractionControl = 0.f;
  float m_FullTorqueOverAllWheels = 0.f;
  float m_ReverseTorque = 0.f;
  float m_MaxHandbrakeTorque = 0.f;
  float m_Downforce = 100.f;
  SpeedType m_SpeedType = SpeedType::MPH;
  float m_Topspeed = 200.f;
  float m_RevRangeBoundary = 1.f;
  float m_SlipLimit = 0.f;
  float m_BrakeTorque = 0.f;
  float m_CurrentTorque = 0.f;
  engine::Rigidbody* m_Rigidbody = nullptr;
  float m_OldRotation = 0.f;  // yaw in degrees at the last steer-help step
  Movements* movements = nullptr;
  // Template data that nothing in the drive reads.
  Player* player = nullptr;
  float giveSpeedBoost = 0.5f;
  float m_TargetSpeed = 150.f;  // miles per hour
  bool isAirborne = false;
  float airborneTime = 0.f;
  engine::Vector3 initialVelocity{0.f};
  float jumpImpulse = 10.f;
  float airborneSpeedReductionRate = 0.5f;

  float CurrentSpeed() const;

  void Start() override;
  void FixedUpdate() override;

  // One step of the drive at `accel` (0..1), for a body whose Euler angles are `attitude` (degrees).
  void Move(float accel, const engine::Vector3& attitude);
  void ApplyBrakes(float torque);
  void RespawnVehicle();

 private:
  void SteerHelper(float yaw);
  void ApplyDrive(float accel);
  void CapSpeed();
  void TractionControl();
  void LimitPitchAndRoll(const engine::Vector3& euler);
  void AirbornePush();
  bool AllWheelsGrounded() const;
  bool AnyWheelGrounded() const;
  engine::Routine ReleaseBrakes();
};

}  // namespace game
