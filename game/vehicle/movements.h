#pragma once
// The vehicle controller every car carries, player's and computer's alike. It follows the race path,
// pulls the car sideways toward its steering offset, turns it along the path and owns the speed model
// the drive controller caps the car to.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "game/common/game_layers.h"
#include "game/vehicle/path_segment_index.h"

namespace engine {
class Collider;
class ParticleSystem;
class SkidMarks;
class Text;
}  // namespace engine

namespace game {

class AICarController;
class CarController;
class CarSounds;
class FlightMotion;
class InGameUI;
class Player;

class Movements final : public engine::Component {
 public:
  using Path = std::vector<engine::Vector3>;

  // The race is running; no car moves, steers or is driven while it is false.
  inline static bool Moving = false;

  bool isAiCar = false;
  float speed = 1.f;  // units per second
  float speedMultiplier = 0.25f;
  // Above this multiplier the player's car runs with the normal wind lines.
  static constexpr float kFullSpeedShare = 0.9f;
  float startMultiplier = 0.25f;
  float endMultiplier = 1.f;
  float duration = 4.f;             // seconds of the start ramp from startMultiplier to endMultiplier
  float lateralSpeed = 5.f;         // sideways units per second at a deviation of 1
  float maxLateralDeviation = 2.f;  // units either side of the path
  float centeringForce = 1.f;       // units per second back to the path while untouched
  float rotationSpeed = 5.f;        // per second, turning toward the path
  engine::LayerMask layerMask{1 << GameLayers::Toboggan};
  engine::LayerMask groundLayer{};
  // The wings model; while it is shown the car counts as flying.
  engine::GameObject* carWings = nullptr;
  engine::Rigidbody* carRigidbody = nullptr;
  CarController* carController = nullptr;
  AICarController* aiCarController = nullptr;
  // Moves the car while it is off the slide; the car's own when not set.
  FlightMotion* flight = nullptr;
  // Position number and ordinal suffix shown above the car, written by the race controller.
  engine::Text* trackPosition = nullptr;
  engine::Text* sfxPosition = nullptr;
  CarSounds* carSounds = nullptr;
  Player* player = nullptr;
  engine::Ref<InGameUI> inGameUI;

  // The race path as taken from the slide builder: the same list, never a copy.
  std::shared_ptr<const Path> totalPath;
  std::vector<float> segmentLengths;
  float totalPathLength = 0.f;
  float currentPathPosition = 0.f;  // units from the first point
  int actualWaypoint = 0;           // segment k runs from point k to point k + 1
  engine::Vector3 posOnPath{0.f};   // where the spawner placed the car
  bool isIntialized = false;
  bool finished = false;
  bool pointReached = false;
  bool onPath = true;
  bool carIsOnTrack = false;
  bool isJumpingOffPath = false;

  float deviation = 0.f;  // steering value, -1..1
  bool deviationModifAuthorization = true;
  engine::Vector3 lateralDeviation{0.f};
  bool waitForHitRecovery = false;
  bool carHitByCar = false;

  // Leaving the slide, flight and landing (movements_flight.cpp).
  float ejectionThresold = 1.f;
  float ejectionForce = 1.f;
  float jumpDuration = 0.5f;    // seconds
  float userFlightDelay = 2.f;  // seconds of on-path driving before an ejection is allowed
  float flyingTimer = 8.f;      // seconds the wings carry the car
  float flyingSpeed = 1.f;      // units per second, times the speed multiplier
  float fallSpeed = 1.f;        // units per second
  float cacheFallSpeed = 1.f;
  bool zoomOut = false;
  float momentumPreservationFactor = 0.4f;
  bool canChengeFlyBarState = false;
  engine::Color barColor = engine::Color::white;
  engine::RigidbodyConstraints originalConstraints = engine::RigidbodyConstraints::None;
  float rigidBodyDragCache = 0.f;
  // Wheel contact points: entry 0 left, entry 1 right front, entry 3 right rear.
  std::vector<engine::Transform*> skidMarkPositions;

  // Contacts, obstacles and recovery (movements_contacts.cpp).
  float collisionForceMultiplier = 2.f;
  float rearImpactFactor = 1.5f;
  float frontImpactFactor = 0.5f;
  float durationReduceSpeed = 2.f;  // seconds
  bool layerChangeRestoring = false;
  bool blocklayerChanged = false;
  bool RestoreLayerBackCalled = false;
  bool isGroundedRespawn = false;
  float absDeviationAcceleration = 0.f;  // compared by the side bumpers; never changed while racing
  engine::GameObject* carBody = nullptr;
  std::vector<engine::Collider*> carBodyColliders;
  engine::ParticleSystem* HitParticle = nullptr;
  engine::ParticleSystem* obstacleHitParticle = nullptr;

  // Nitro, stunts and finish (movements_nitro.cpp, movements_stunt.cpp, movements_finish.cpp).
  float nitroBoost = 8.f;     // units per second added to the speed
  float nitroDuration = 4.f;  // seconds
  bool isNitroActive = false;
  engine::ParticleSystem* nitroEffect = nullptr;
  float stuntTriggerSpeed = 10.f;
  float cacheStuntTriggerSpeed = 0.f;
  float stuntCooldown = 1.f;  // seconds
  float timeSinceLastStunt = 0.f;
  float lateralEjection = 1.2f;  // units inside the largest deviation
  std::vector<engine::Vector3> lateralMovements;
  int movementSamples = 10;
  int currentMovementIndex = 0;
  bool bufferFull = false;
  bool playEnd = false;
  bool landingOnGround = false;
  bool startSkiding = false;
  int currentPos = 0;

  // Car effects (movements_effects.cpp).
  engine::Ref<engine::SkidMarks> skidmarksManager;
  float tireOffset = 0.25f;     // units
  float skidmarkWidth = 0.25f;  // units
  int lastSkidLeft = -1;
  int lastSkidRight = -1;
  int groundIndex = 0;
  float groundCheckDistance = 0.5f;  // units
  float maxDriftIntensity = 0.1f;
  std::vector<engine::GameObject*> wheelModels;
  float wheelRotation = 0.f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  void CalculatePathLengths();
  float CalculatePathPositionFromIndex(int index) const;
  bool TryFindNearestPathPoint(int& nearestId) const;
  void SetInitialPos();
  static engine::Vector3 ProjectPointOnLineSegment(const engine::Vector3& v1, const engine::Vector3& v2,
                                                   const engine::Vector3& point);
  static engine::Vector3 CatmullRomSpline(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                          const engine::Vector3& p2, const engine::Vector3& p3);
  engine::Vector3 CalculateCatmullRomPosition(int pointIndex, float t) const;
  // (point on the smoothed path, segment index, t within the segment)
  std::tuple<engine::Vector3, int, float> CalculateCurrentSegmentAndT(const engine::Vector3& carPosition) const;
  void UpdateOnPathMovement();
  void ApplyLateralStickiness(const engine::Vector3& desiredPosition, const engine::Vector3& userLateralMovement);
  void ApplyRotationTowardsMovementDirection(const engine::Vector3& currentPosition, int pointIndex, float localT);
  engine::Vector3 GetUserLateralMovement() const;
  engine::Vector3 GetUserLateralMovementAI() const;

  float DistanceLeft() const;
  float DistanceReached() const;

  void FakeSpeedSystem();
  void ApplyTempMultiplicator(float multiplicator, float seconds);
  engine::Routine TempMultiplicator(float multiplicator, float seconds);
  engine::Routine KillSpeedOnHit();
  void ApplyTempDeviation(float modification, float duration);
  bool CarStartedFlying() const;
  // The race runs and this car takes part in it: it has its path and has not finished.
  bool Running() const;

  // Flight and landing.
  void StartFly();
  engine::Routine PlayCarOffPathAfterFly();
  engine::Routine CarWingsTime();
  engine::Routine TimerProgressionBar();
  void DisableTimmer();
  // The camera widens once a flight, on its first gliding step.
  void ZoomOutForGlide();
  void ReturnToPath(int nearestId);
  // The fly timer stops, the wings fold and the car drives again.
  void FoldWings();
  engine::Routine SmoothLandingTransition();
  void ApplyLandingMomentum();
  engine::Routine NextAudioDelay();
  engine::Routine SuspensionEffect(engine::Vector3 initialPosition);
  void RigidBodyGravity(bool isGravity);
  bool IsCarOnGround(float groundCheckDistance) const;
  void Jump(float jumpHeight, float forwardSpeed);

  // Contacts and recovery.
  void CarHitByObstacle();
  void CarHitByGround(bool isGlassCrash);
  void ApplyForce(const engine::Collision& collision);
  void CarHitRecovery();
  void IgnoreCollisions();
  void ResetLayers();
  void SetLayerToTrigger();
  // A car that lands inside another car passes through it, ghosted, until it is clear.
  void GhostWhileInsideAnotherCar();
  engine::Routine ObstacleHitImpact();
  engine::Routine FindGroundedPoint(int startIndex, int maxAttempts);
  engine::Routine BlinkCarBody();

  // Nitro, stunts and finish.
  void ActivateNitro();
  void CheckForFastMovement(const engine::Vector3& currentLateralMovement);
  float CalculateAverageSpeed() const;
  void PerformStunt();
  void LateralMovementsOnTutorial(bool isOnTutorial);
  void PlayEnd();
  engine::Routine FinishStateJump();
  void PositionTextAnimation();
  static std::string OrdinalSuffix(int position);

  // Effects.
  void PlayEngineSound();
  void ShowSkidMark(bool showSkidFront);
  float CalculateDriftIntensity() const;
  bool CanSkid() const;
  void Wheels();
  engine::Routine DriftEffect();

  // The segment index of `totalPath`, shared with every car that took the same list.
  const PathSegmentIndex* pathIndex() const { return pathIndex_.get(); }

 private:
  engine::Routine StartRoutine();
  engine::Routine NitroRoutine();
  engine::Routine IncreaseSpeedOverTime();
  engine::Routine TempDeviation();
  std::shared_ptr<const PathSegmentIndex> SharedPathIndex() const;
  // Contacts and recovery.
  void SetCarLayer(int layer);
  // Puts the car at `position`, facing along the path's segment that ends at `pointIndex`.
  void PlaceFacingPath(const engine::Vector3& position, int pointIndex);
  engine::Routine RestoreLayerBack();
  engine::Routine SolidWhenClear();

  engine::ListenerId gameStartListener_ = 0;
  std::shared_ptr<const PathSegmentIndex> pathIndex_;
  // Progress at the start of each measured segment (one more entry than segmentLengths), summed in path
  // order once per path so the per-step lookup does not walk the path again.
  std::vector<float> segmentStarts_;
};

}  // namespace game
