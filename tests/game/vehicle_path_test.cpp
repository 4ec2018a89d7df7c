// Path following: the segment index against the plain scan, progress snapping and the finish conditions.
#include <random>

#include "engine/physics/rigidbody.h"
#include "game/vehicle/path_segment_index.h"
#include "track_builder_scene.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

using Path = std::vector<Vector3>;

// Two groups of tests share this code. The index tests build a PathSegmentIndex over a path and
// hold its answer against ScanNearest, which gives the expected segment and distance for the same
// point. The following tests put a path in TobogganGenerator::TotalPath before a car is spawned,
// let StartRace wait until the car has taken it, then step frames and read the car's public state.
// Some overwrite that state between StartRace and the next frame, so that a single finish
// condition decides the result.
void ExpectSameAsScan(const PathSegmentIndex& index, const Path& path, const Vector3& point) {
  const SegmentHit scanned = PathSegmentIndex::ScanNearest(path, index.segmentCount(), point);
  const SegmentHit indexed = index.Nearest(point);
  EXPECT_EQ(indexed.index, scanned.index) << point.x << ' ' << point.y << ' ' << point.z;
  // EXPECT_EQ on floats allows no rounding difference, so the index has to arrive at the very same
  // float as the scan.
  EXPECT_EQ(indexed.distance, scanned.distance);
}

class LevelPathTest : public builder_test::BuilderScene {};

TEST_F(LevelPathTest, TheIndexAgreesWithTheScanNearAndFarFromAGeneratedLevel) {
  Start(30,
        builder_test::Catalogue(31, {TrackType::Curve_Veriation_1, TrackType::Spiral_1, TrackType::Turn_Right,
                                     TrackType::Curve_Veriation_4}),
        builder_test::Roster(31, {builder_test::Car(8.f)}));
  const Path& path = *TobogganGenerator::TotalPath;
  ASSERT_GT(path.size(), 50u);
  // The path ends in three equal points, so the last two of its size - 1 segments have no length
  // and are left out: 203 points give 200 segments.
  const int segments = static_cast<int>(path.size()) - 3;
  const PathSegmentIndex index(path, segments);
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> pick(0, path.size() - 1);
  // A spread of 0 puts the point exactly on a path point, where two neighbouring segments tie at
  // distance 0; 500 puts most points far outside the level.
  for (const float spread : {0.f, 0.5f, 3.f, 40.f, 500.f}) {
    SCOPED_TRACE(spread);
    std::uniform_real_distribution<float> offset(-spread, spread);
    for (int n = 0; n < 400; ++n) {
      const Vector3 point = path[pick(random)] + Vector3{offset(random), offset(random), offset(random)};
      ExpectSameAsScan(index, path, point);
    }
  }
}

TEST(PathIndexTest, TiesGoToTheLowerSegmentEvenFarApartInTheTree) {
  // Out and back along the same line: segment i and segment 2n - 1 - i coincide.
  Path path;
  // With n = 40 there are 81 points and 80 segments. A point at z = 7.5 is equally far from
  // segments 7 and 72, so truncating z gives the lower index the test expects.
  constexpr int n = 40;
  for (int z = 0; z <= n; ++z) path.push_back({0.f, 0.f, static_cast<float>(z)});
  for (int z = n - 1; z >= 0; --z) path.push_back({0.f, 0.f, static_cast<float>(z)});
  const PathSegmentIndex index(path, 2 * n);
  for (const float z : {0.25f, 7.5f, 20.5f, 39.75f}) {
    const Vector3 point{3.f, 1.f, z};
    EXPECT_EQ(index.Nearest(point).index, static_cast<int>(z)) << z;
    ExpectSameAsScan(index, path, point);
  }
  // A corner: the point at (5, 0, 5) is exactly 5 from both legs.
  const Path corner{{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, {10.f, 0.f, 10.f}};
  EXPECT_EQ(PathSegmentIndex(corner, 2).Nearest({5.f, 0.f, 5.f}).index, 0);
  // The later tie lies in a box nearer the point, so it is found first; the earlier one's box is exactly
  // as far as the tie and must still be opened.
  const Path decoy{{-1.f, 0.f, 0.f},    {1.f, 0.f, 0.f},   {1.f, -30.f, 0.f}, {1.f, -60.f, 0.f}, {1.f, -90.f, 0.f},
                   {30.f, -90.f, 30.f}, {30.f, 6.f, 30.f}, {1.f, 10.f, 0.f},  {-1.f, 10.f, 0.f}};
  // Segments 0 (y = 0) and 7 (y = 10) are both 5 away. A box round segments 4 to 7 contains the
  // point, so its distance is 0, while one round segments 0 to 3 ends at y = 0, 5 away. Skipping
  // boxes at a distance equal to the best hit would therefore return 7.
  const Vector3 between{0.f, 5.f, 0.f};
  EXPECT_EQ(PathSegmentIndex(decoy, 8).Nearest(between).index, 0);
  ExpectSameAsScan(PathSegmentIndex(decoy, 8), decoy, between);
}

// Segments without length offer no direction to project on, yet must still yield a hit, and the
// five-way tie goes to index 0. With no segments at all the index is -1, which callers must not
// use as a subscript.
TEST(PathIndexTest, DegenerateAndEmptyPaths) {
  const Path repeated(6, Vector3{1.f, 2.f, 3.f});
  EXPECT_EQ(PathSegmentIndex(repeated, 5).Nearest({0.f, 0.f, 0.f}).index, 0);
  EXPECT_EQ(PathSegmentIndex(Path{}, 0).Nearest({0.f, 0.f, 0.f}).index, -1);
}

class PathFollowTest : public VehicleScene {
 protected:
  // A slide under the whole of `path`, taken as the race path.
  void Use(Path path) {
    GameObject& slide = engine::CreateGameObject("Slide");
    slide.SetLayer(GameLayers::Toboggan);
    // The box covers z from -50 to 150 with its top at y = 0, so a car placed beyond the end of a
    // short path still has ground under it.
    slide.AddComponent<engine::BoxCollider>().SetSize({40.f, 1.f, 200.f});
    slide.transform().SetPosition({0.f, -0.5f, 50.f});
    TobogganGenerator::TotalPath = std::make_shared<Path>(std::move(path));
  }
  // Takes a copy, so the caller's path keeps its length. It needs at least one point, because
  // back() on an empty vector is undefined.
  static Path Closed(Path path) {
    path.push_back(path.back());
    path.push_back(path.back());
    return path;
  }
  Movements& Player(const Vector3& at) { return *Spawn(*cars.players[0], at).GetComponent<Movements>(); }
};

TEST_F(PathFollowTest, ProgressSnapsToTheStartOfTheCurrentSegmentEveryStep) {
  FlatSlide(200);
  Movements& car = Player({0.f, 0.5f, 0.3f});
  StartRace(car);
  EXPECT_FLOAT_EQ(car.totalPathLength, 200.f);
  int lastWaypoint = 0;
  for (int frame = 0; frame < 4 * kFramesPerSecond; ++frame) {
    engine.Frame();
    // Progress moves in whole segments: with points one unit apart, a car at z = 12.7 on segment
    // 12 has progress 12.
    ASSERT_EQ(car.currentPathPosition, car.CalculatePathPositionFromIndex(car.actualWaypoint));
    ASSERT_GE(car.actualWaypoint, lastWaypoint);
    lastWaypoint = car.actualWaypoint;
  }
  // Without this a car that never moved would pass the loop.
  EXPECT_GT(lastWaypoint, 10);
}

TEST_F(PathFollowTest, ProgressAtAnIndexIsTheSumOfTheSegmentsBeforeIt) {
  FlatSlide(50);
  Movements& car = Player({0.f, 0.5f, 0.3f});
  car.totalPath = std::make_shared<const Path>(
      Closed({{0.f, 0.f, 0.f}, {0.f, 0.f, 2.5f}, {0.f, 0.f, 3.7f}, {1.f, 0.f, 9.f}, {1.f, -2.f, 15.f}}));
  // Replacing totalPath by hand leaves the measured lengths of the old path in place until this
  // call.
  car.CalculatePathLengths();
  const int count = static_cast<int>(car.segmentLengths.size());
  // The expected sum below reads segmentLengths[count - 1], so an empty list has to stop the test
  // here.
  ASSERT_EQ(count, 4);
  // Beyond the last segment its length keeps being added.
  for (const int index : {-2, 0, 1, 3, 4, 5, 9}) {
    float expected = 0.f;
    // The lengths are 2.5, 1.2, about 5.39 and about 6.32. Index 3 gives about 9.09, index 5 adds
    // the last length twice for about 21.74, and -2 gives 0. Adding from the front matters, since
    // float sums depend on order and the comparison is exact.
    for (int i = 0; i < index; ++i) expected += car.segmentLengths[static_cast<size_t>(std::min(i, count - 1))];
    EXPECT_EQ(car.CalculatePathPositionFromIndex(index), expected) << index;
  }
}

TEST_F(PathFollowTest, TwoCarsOnTheSamePathShareOneIndex) {
  FlatSlide(100);
  Movements& first = Player({-1.f, 0.5f, 0.3f});
  Movements& second = *Spawn(*cars.ai[0], {1.f, 0.5f, 3.f}).GetComponent<Movements>();
  StartRace(first);
  // Two null pointers would also compare equal, so the first must be known to exist.
  ASSERT_NE(first.pathIndex(), nullptr);
  EXPECT_EQ(first.pathIndex(), second.pathIndex());
}

TEST_F(PathFollowTest, ProgressNearTheEndFinishesAtTheEndValue) {
  FlatSlide(100);
  Movements& car = Player({0.f, 0.5f, 10.f});
  StartRace(car);
  // The car itself is still near z = 10, some 90 units from the last point, so only the stored
  // progress of 98 out of 100 can end the race. It must be judged before the step snaps progress
  // back to the car's segment.
  car.currentPathPosition = car.totalPathLength - 2.f;
  engine.Frame();
  EXPECT_TRUE(car.finished);
  EXPECT_TRUE(car.playEnd);
  EXPECT_FALSE(car.onPath);
  EXPECT_EQ(car.currentPathPosition, car.totalPathLength);
}

TEST_F(PathFollowTest, BeingWithinTwoUnitsOfTheLastPointFinishes) {
  // Out along x = 0 and back along x = 1.5: the end lies beside the start.
  Path path;
  for (int z = 0; z <= 30; ++z) path.push_back({0.f, 0.f, static_cast<float>(z)});
  for (int z = 30; z >= 0; --z) path.push_back({1.5f, 0.f, static_cast<float>(z)});
  Use(Closed(path));
  // From here the end point (1.5, 0, 0) is about 1.66 away in a straight line, although some 61
  // units of path remain. That sets playEnd but not pointReached.
  Movements& car = Player({0.f, 0.5f, 0.5f});
  StartRace(car);
  engine.Frame();
  EXPECT_LT(car.actualWaypoint, 2);
  EXPECT_TRUE(car.playEnd);
  EXPECT_FALSE(car.pointReached);
  EXPECT_LT(car.currentPathPosition, 2.f);
}

TEST_F(PathFollowTest, PassingTheLastMeasuredSegmentSetsPointReached) {
  Path path;
  for (int z = 0; z <= 20; ++z) path.push_back({0.f, 0.f, static_cast<float>(z)});
  const Path closed = Closed(path);
  Use(closed);
  // Six units past the last point at z = 20, which keeps the two-unit finish condition out of
  // play.
  Movements& car = Player({0.f, 0.5f, 26.f});
  StartRace(car);
  // The frames run by StartRace may already have set the flag and moved progress to the end, so
  // both are put back and the next frame alone decides.
  car.pointReached = false;
  car.currentPathPosition = 0.f;
  engine.Frame();
  EXPECT_TRUE(car.pointReached);
  // The 23 closed points have 20 measured segments, 0 to 19, so the waypoint reads 20, one past
  // the last.
  EXPECT_EQ(car.actualWaypoint, static_cast<int>(closed.size()) - 3);
}

}  // namespace
}  // namespace game::vehicle_test
