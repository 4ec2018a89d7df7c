#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/render/skid_marks.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

class SkidMarksTest : public ::testing::Test {
 protected:
  SkidMarks& MakeMarks(int capacity = SkidMarks::kDefaultCapacity) {
    return engine.scenes().active().CreateGameObject("Skidmarks").AddComponent<SkidMarks>(capacity);
  }
  // Lays a straight strip along +Z, one mark a unit, and returns the last index.
  int Strip(SkidMarks& marks, float x, int count, int last = -1) {
    for (int i = 0; i < count; ++i) last = marks.AddSkidMark({x, 0.f, static_cast<float>(i)}, Vec3::up, 1.f, last);
    return last;
  }
  std::vector<SkidMarks::Vertex> Geometry(const SkidMarks& marks) {
    std::vector<SkidMarks::Vertex> out;
    marks.BuildGeometry(Time::timeAsDouble(), out);
    return out;
  }
  Engine engine;
};

TEST_F(SkidMarksTest, JoinedMarksMakeOneQuadPerPairAndNewStripsStandApart) {
  SkidMarks& marks = MakeMarks();
  Strip(marks, -1.f, 4);
  EXPECT_EQ(Geometry(marks).size(), 3u * 6u);
  // A second strip started with -1 is not joined to the first.
  Strip(marks, 1.f, 3);
  const std::vector<SkidMarks::Vertex> both = Geometry(marks);
  ASSERT_EQ(both.size(), 5u * 6u);
  for (const SkidMarks::Vertex& v : both) {
    // Each quad stays on its strip's side, width 0.25 about its line, lifted off the ground.
    const float line = v.position.x < 0.f ? -1.f : 1.f;
    EXPECT_NEAR(std::abs(v.position.x - line), SkidMarks::kDefaultWidth * 0.5f, 1e-4f);
    EXPECT_GT(v.position.y, 0.f);
  }
}

TEST_F(SkidMarksTest, NothingIsAddedWithoutIntensityAndBadIndicesOpenAStrip) {
  SkidMarks& marks = MakeMarks();
  const int first = marks.AddSkidMark({0, 0, 0}, Vec3::up, 1.f, -1);
  EXPECT_EQ(marks.AddSkidMark({0, 0, 1}, Vec3::up, 0.f, first), -1);
  EXPECT_EQ(marks.AddSkidMark({0, 0, 1}, Vec3::up, NAN, first), -1);
  EXPECT_TRUE(Geometry(marks).empty());
  for (int bad : {-7, 5000}) {
    SCOPED_TRACE(bad);
    EXPECT_GE(marks.AddSkidMark({0, 0, 1}, Vec3::up, 1.f, bad), 0);
  }
  EXPECT_TRUE(Geometry(marks).empty());
}

TEST_F(SkidMarksTest, MarksTooFarApartAreNotJoined) {
  SkidMarks& marks = MakeMarks();
  const int first = marks.AddSkidMark({0, 0, 0}, Vec3::up, 1.f, -1);
  const int far = marks.AddSkidMark({0, 0, SkidMarks::kMaxJoinDistance + 1.f}, Vec3::up, 1.f, first);
  EXPECT_GE(far, 0);
  EXPECT_TRUE(Geometry(marks).empty());
}

TEST_F(SkidMarksTest, TheRingOverwritesTheOldestMarksAndTheirJoins) {
  SkidMarks& marks = MakeMarks(8);
  int last = Strip(marks, 0.f, 8);
  EXPECT_EQ(Geometry(marks).size(), 7u * 6u);
  // Three more marks overwrite slots 0..2: their strip now begins at slot 3.
  for (int i = 8; i < 11; ++i) last = marks.AddSkidMark({0.f, 0.f, static_cast<float>(i) * 0.5f}, Vec3::up, 1.f, last);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(Geometry(marks).size(), 7u * 6u);
  // A strip that still points at the slot being written is too old to join.
  EXPECT_EQ(marks.AddSkidMark({0, 0, 0}, Vec3::up, 1.f, 3), 3);
  EXPECT_EQ(Geometry(marks).size(), 6u * 6u);
}

TEST_F(SkidMarksTest, MarksFadeOutOverTheirFadeTime) {
  SkidMarks& marks = MakeMarks();
  marks.fadeSeconds = 2.f;
  Strip(marks, 0.f, 2);
  const float fresh = Geometry(marks).front().color.a;
  EXPECT_NEAR(fresh, marks.color.a, 1e-4f);
  engine.RunFrames(50);  // one second
  ASSERT_FALSE(Geometry(marks).empty());
  EXPECT_NEAR(Geometry(marks).front().color.a, fresh * 0.5f, 0.02f);
  engine.RunFrames(55);
  EXPECT_TRUE(Geometry(marks).empty());
}

TEST_F(SkidMarksTest, IntensitySetsTheOpacity) {
  SkidMarks& marks = MakeMarks();
  const int a = marks.AddSkidMark({0, 0, 0}, Vec3::up, 0.4f, -1);
  marks.AddSkidMark({0, 0, 1}, Vec3::up, 3.f, a);
  std::vector<SkidMarks::Vertex> quad = Geometry(marks);
  ASSERT_EQ(quad.size(), 6u);
  EXPECT_NEAR(quad[0].color.a, 0.4f * marks.color.a, 1e-4f);  // the earlier mark's end
  EXPECT_NEAR(quad[2].color.a, marks.color.a, 1e-4f);         // intensity is capped at 1
}

}  // namespace
}  // namespace engine
