#pragma once
// The vehicle controller every car carries, player's and computer's alike. It follows the race path,
// pulls the car sideways toward its steering offset, turns it along the path and owns the speed model
// the drive controller caps the car to.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/track/game_layers.h"
#include "game/vehicle/path_segment_index.h"

namespace game {

class CarController;

class Movements : public engine::Component {
 public:
  using Path = std::vector<engine::Vector3>;

  // The race is running; no car moves, steers or is driven while it is false.
  inline static bool Moving = false;

  bool isAiCar = false;
  float speed = 1.f;  // units per second
  float speedMultiplier = 0.25f;
  float startMultiplier = 0.25f;
  float endMultiplier = 1.f;
  float duration = 4.f;
  float lateralSpeed = 5.f;
  float maxLateralDeviation = 2.f;
  float centeringForce = 1.f;  // units per second back to the path while untouched
  float rotationSpeed = 5.f;
  engine::LayerMask layerMask{1 << GameLayers::Toboggan};
  engine::LayerMask groundLayer{};
  float flyingSpeed = 1.f;
  float fallSpeed = 1.f;
  // The wings model; while it is shown the car counts as flying.
  engine::GameObject* carWings = nullptr;
  engine::Rigidbody* carRigidbody = nullptr;
  CarController* carController = nullptr;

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

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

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
  void ApplyTempMultiplicator(float multiplicator, float duration);
  engine::Routine TempMultiplicator(float multiplicator, float duration);
  engine::Routine KillSpeedOnHit();
  void ApplyTempDeviation(float modification, float duration);
  bool CarStartedFlying() const;

  // The segment index of `totalPath`, shared with every car that took the same list.
  const PathSegmentIndex* pathIndex() const { return pathIndex_.get(); }

 private:
  engine::Routine StartRoutine();
  engine::Routine IncreaseSpeedOverTime();
  engine::Routine TempDeviation();
  bool Running() const;
  std::shared_ptr<const PathSegmentIndex> SharedPathIndex() const;

  engine::RigidbodyConstraints savedConstraints_ = engine::RigidbodyConstraints::None;
  std::shared_ptr<const PathSegmentIndex> pathIndex_;
  // Progress at the start of each measured segment (one more entry than segmentLengths), summed in path
  // order once per path so the per-step lookup does not walk the path again.
  std::vector<float> segmentStarts_;
};

}  // namespace game
