// A generated level raced by the player's car with no input: it follows the slide at its full speed.
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "track_builder_scene.h"

namespace game::builder_test {
namespace {

// The race is run on a built level in a fixed order: build it, wait until the cars have
// initialised, set the static Movements::Moving, then step frames for at most 20 seconds or until
// the player's car sets pointReached. Each frame checks the ground under the car and records its
// top speed, each second checks its progress, and the totals are judged at the end.
constexpr int kFramesPerSecond = 50;

const std::vector<TrackType> kModules = {
    TrackType::Curve_Veriation_1, TrackType::Turn_Right,        TrackType::Spiral_1, TrackType::Curve_Veriation_4,
    TrackType::Turn_Right,        TrackType::Curve_Veriation_1, TrackType::Spiral_1, TrackType::Turn_Right};

class RaceTest : public BuilderScene {};

// The ray starts one unit above the position and is 6 long, so it finds a surface up to 5 units
// below. The mask takes a bit, hence the shift, and the tag check then turns down other objects on
// the same layer.
bool OverTheSlide(const Vector3& position) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(position + Vector3{0.f, 1.f, 0.f}, engine::Vec3::down, hit, 6.f,
                                1 << GameLayers::Toboggan)) {
    return false;
  }
  return hit.collider && hit.collider->CompareTag(GameTags::Toboggan);
}

TEST_F(RaceTest, WithNoInputThePlayersCarStaysOnTheSlideAndReachesItsCap) {
  Start(30, Catalogue(31, kModules), Roster(31, {Car(8.f)}));
  const std::vector<GameObject*> players = Cars(GameTags::Player);
  ASSERT_EQ(players.size(), 1u);
  Movements& car = *players[0]->GetComponent<Movements>();
  const auto& body = *players[0]->GetComponent<engine::Rigidbody>();
  // Moving is shared by all cars, so it may only be set once the computer cars are ready as well.
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        for (GameObject* ai : Cars(GameTags::AICar)) {
          if (!ai->GetComponent<Movements>()->isIntialized) return false;
        }
        return car.isIntialized;
      },
      3 * kFramesPerSecond));
  Movements::Moving = true;

  float fastest = 0.f;
  float progress = car.currentPathPosition;
  for (int second = 0; second < 20 && !car.pointReached; ++second) {
    SCOPED_TRACE(second);
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
      engine.Frame();
      ASSERT_TRUE(OverTheSlide(body.position()));
      fastest = std::max(fastest, engine::Vector::Magnitude(body.velocity()));
    }
    // The second in which the car arrives may hold little progress, so it is not measured against
    // the minimum.
    if (car.pointReached) break;
    // From the second second on, with the ramp well under way, at least a few units every second.
    if (second >= 1) {
      EXPECT_GT(car.currentPathPosition - progress, 3.f);
    }
    progress = car.currentPathPosition;
  }
  EXPECT_GT(car.currentPathPosition, 100.f);
  // For a cap of 10 the top speed must lie above 9.5 and, by the next check, at or below 10.5.
  EXPECT_GT(fastest, 0.95f * car.speed * car.endMultiplier);
  EXPECT_LE(fastest, car.speed * car.endMultiplier * 1.05f);
}

}  // namespace
}  // namespace game::builder_test
