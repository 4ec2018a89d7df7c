/*
 * Loads scenes, searches components and moves transforms on a real Engine. The scene tests share a
 * fixture that registers two scenes, each with a Manager that can outlive scene changes and a
 * Counter that records its own destruction; a load asked for through SceneManager takes effect in
 * a later Frame. The transform tests run no frames: they read poses and version numbers straight
 * after a change, and the longest one compares them with a plain walk along the parent chain.
 * Manager::instance is static, so it outlasts a test's engine unless it is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"

using namespace engine;

namespace {

// The first one to wake takes instance and asks to outlive scene changes. A later one destroys its
// own object and leaves instance alone.
struct Manager : Component {
  static inline Manager* instance = nullptr;
  void Awake() override {
    if (instance && instance != this) {
      Destroy(gameObject());
      return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
  }
  void Start() override { ++starts; }
  void OnDestroy() override {
    // A duplicate is destroyed while the first still holds instance, so clearing it without this
    // test would lose the survivor.
    if (instance == this) instance = nullptr;
  }
  int starts = 0;
};

struct Counter : Component {
  // Points outside the component, so the count can still be read after the component is gone.
  int* destroyed;
  explicit Counter(int* d) : destroyed(d) {}
  void OnDestroy() override { ++*destroyed; }
};

class SceneTest : public ::testing::Test {
 protected:
  Engine engine;
  int destroyedCount = 0;
  void SetUp() override {
    // The builder runs when the scene is loaded, not here. Splash is registered first and has
    // build index 0, which the first test checks.
    engine.scenes().Register("Splash", [this](Scene& s) {
      s.CreateGameObject("manager").AddComponent<Manager>();
      s.CreateGameObject("logo").AddComponent<Counter>(&destroyedCount);
    });
    engine.scenes().Register("Garage", [this](Scene& s) {
      s.CreateGameObject("manager").AddComponent<Manager>();
      s.CreateGameObject("car").AddComponent<Counter>(&destroyedCount);
    });
  }
  // Left set, instance would make the next test's first Manager take itself for a duplicate and
  // destroy its object.
  void TearDown() override { Manager::instance = nullptr; }
};

TEST_F(SceneTest, LoadCompletesOnTheNextFrameAndTearsTheOldSceneDown) {
  SceneManager::LoadScene("Splash");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
  engine.Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  ASSERT_NE(GameObject::Find("logo"), nullptr);
  SceneManager::LoadScene("Garage");
  engine.Frame();
  EXPECT_EQ(GameObject::Find("logo"), nullptr);
  EXPECT_NE(GameObject::Find("car"), nullptr);
  EXPECT_EQ(destroyedCount, 1);
}

// A recorder notes what a scene starts from: the old scene is gone and the new one has nothing yet.
TEST_F(SceneTest, BuildingListenersSeeTheNewSceneEmptyAfterTheOldOneIsTornDown) {
  std::vector<std::string> seen;
  engine.scenes().AddSceneBuildingListener([&](const Scene& scene) {
    // Both counts are taken during the call, before the builder adds objects. The Manager kept
    // from Splash is not among Garage's objects, so the second object count is 0 as well.
    seen.push_back(scene.name() + " objects " + std::to_string(scene.objects().size()) + " torn down " +
                   std::to_string(destroyedCount));
  });
  SceneManager::LoadScene("Splash");
  EXPECT_TRUE(seen.empty());
  engine.Frame();
  SceneManager::LoadSceneAsync("Garage");
  engine.RunFrames(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"Splash objects 0 torn down 0", "Garage objects 0 torn down 1"}));
}

TEST_F(SceneTest, PersistentManagerSurvivesAndLaterDuplicatesDestroyThemselves) {
  SceneManager::LoadScene("Splash");
  engine.Frame();
  Manager* first = Manager::instance;
  ASSERT_NE(first, nullptr);
  SceneManager::LoadScene("Garage");
  engine.RunFrames(2);
  EXPECT_EQ(Manager::instance, first);
  int managers = 0;
  // The kept Manager is not in Garage's own list, so the count has to go over the loaded scenes
  // together.
  SceneManager::ForEachLoadedScene([&](Scene& s) {
    for (auto& o : s.objects()) managers += o->GetComponent<Manager>() ? 1 : 0;
  });
  EXPECT_EQ(managers, 1);
}

// A manager made just before the first scene loads still starts, in the scene it moved to.
TEST_F(SceneTest, AManagerThatMovesOnInAwakeStartsThere) {
  engine.scenes().active().CreateGameObject("early").AddComponent<Manager>();
  SceneManager::LoadScene("Garage");
  engine.Frame();
  ASSERT_TRUE(Manager::instance);
  // Garage brings a Manager of its own, so the name tells which of the two was kept.
  EXPECT_EQ(Manager::instance->gameObject().name(), "early");
  // A count of 1 here and after the next frame shows that the move between scenes neither drops
  // Start nor repeats it.
  EXPECT_EQ(Manager::instance->starts, 1);
  engine.Frame();
  EXPECT_EQ(Manager::instance->starts, 1);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndFinishesOnALaterFrame) {
  auto op = SceneManager::LoadSceneAsync("Garage");
  std::vector<float> progress;
  // The bound of ten frames ends the loop if the load does not finish, and the check after it then
  // fails.
  for (int i = 0; i < 10 && !op->isDone(); ++i) {
    engine.Frame();
    progress.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_GT(progress.size(), 1u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Garage");
}

TEST_F(SceneTest, AsyncLoadHoldsUntilActivationIsAllowed) {
  auto op = SceneManager::LoadSceneAsync("Garage");
  op->allowSceneActivation = false;
  engine.RunFrames(10);
  EXPECT_FALSE(op->isDone());
  // Progress stops at 0.9 while activation is held back. The load is done one frame after
  // activation is allowed.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  op->allowSceneActivation = true;
  engine.Frame();
  EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, UnknownSceneIsReportedAndIgnored) {
  LogCapture log(LogCapture::Channel::Engine);
  SceneManager::LoadScene("Nowhere");
  engine.Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  Engine engine;
  Scene& scene = engine.scenes().active();
  GameObject& parent = scene.CreateGameObject("parent");
  GameObject& child = scene.CreateGameObject("child");
  child.transform().SetPosition({1, 0, 0});
  parent.transform().SetPosition({0, 0, 10});
  parent.transform().SetRotation(Quat::Euler(0, 90, 0));
  // Called this way, SetParent keeps the world pose. The child at world (1, 0, 0) gets local
  // position (10, 0, 1): the parent's turn maps that to (1, 0, -10), and adding (0, 0, 10) leads
  // back.
  child.transform().SetParent(&parent.transform());
  EXPECT_NEAR(child.transform().position().x, 1.f, 1e-5f);
  EXPECT_NEAR(child.transform().position().z, 0.f, 1e-5f);
  uint64_t before = child.transform().poseVersion();
  parent.transform().SetPosition({0, 0, 20});
  EXPECT_NE(child.transform().poseVersion(), before);
  EXPECT_NEAR(child.transform().position().z, 10.f, 1e-5f);
  // Turning the parent 90 degrees about Y carries the child's forward to world right.
  child.transform().SetLocalRotation(Quat::identity);
  EXPECT_NEAR(child.transform().forward().x, 1.f, 1e-5f);
  Vector3 local = child.transform().InverseTransformPoint(child.transform().TransformPoint({1, 2, 3}));
  EXPECT_NEAR(local.y, 2.f, 1e-4f);
}

// The world pose as the parent chain computes it, with nothing kept.
struct ChainPose {
  Vector3 origin;  // TransformPoint of the origin
  // Starts from the leaf's local position as it is, whereas origin first adds a rotated zero. The
  // two can therefore differ in the sign of a zero.
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};
ChainPose ComputeChain(const Transform& t) {
  std::vector<const Transform*> chain;
  for (const Transform* a = &t; a; a = a->parent()) chain.push_back(a);
  ChainPose pose{Vector3{0.f}, t.localPosition(), Quat::identity, Vector3{1.f}};
  // The second term is zero in value but not without effect, since -0 + 0 gives +0. Leaving it out
  // could change the sign bit that SameBits compares.
  pose.origin = t.localPosition() + Quat::Rotate(t.localRotation(), t.localScale() * Vector3{0.f});
  for (size_t i = 1; i < chain.size(); ++i) {
    const Transform& a = *chain[i];
    pose.origin = a.localPosition() + Quat::Rotate(a.localRotation(), a.localScale() * pose.origin);
    pose.position = a.localPosition() + Quat::Rotate(a.localRotation(), a.localScale() * pose.position);
  }
  // Rotations do not commute, so they are multiplied from the root down to the leaf, while the
  // points above are carried from the leaf up. The test i-- > 0 compares before it decrements, so
  // the unsigned index ends after 0.
  for (size_t i = chain.size(); i-- > 0;) {
    pose.rotation = pose.rotation * chain[i]->localRotation();
    pose.scale = pose.scale * chain[i]->localScale();
  }
  return pose;
}

// Tells -0 from +0, which == treats as equal, and accepts no rounding difference.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct PlainPart : Component {};
// No type can derive from a final one, so an exact match is enough to find it. A search for
// PlainPart must also accept DerivedPart.
struct TaggedPart final : Component {};
struct DerivedPart : PlainPart {};

TEST(ComponentSearchTest, FinalTypesAreFoundByTheirTagAndOthersByTheirBases) {
  Engine engine;
  GameObject& object = engine.scenes().active().CreateGameObject("parts");
  DerivedPart& derived = object.AddComponent<DerivedPart>();
  TaggedPart& first = object.AddComponent<TaggedPart>();
  TaggedPart& second = object.AddComponent<TaggedPart>();
  EXPECT_EQ(object.GetComponent<TaggedPart>(), &first);
  EXPECT_EQ(object.GetComponent<const TaggedPart>(), &first);
  EXPECT_EQ(object.GetComponents<TaggedPart>(), (std::vector<TaggedPart*>{&first, &second}));
  EXPECT_EQ(object.GetComponent<PlainPart>(), &derived);
  GameObject& other = engine.scenes().active().CreateGameObject("other");
  other.AddComponent<PlainPart>();
  EXPECT_EQ(other.GetComponent<TaggedPart>(), nullptr);
  EXPECT_EQ(other.GetComponentInParent<TaggedPart>(), nullptr);
}

TEST(TransformTest, AKeptWorldPoseAndVersionsFollowEveryChangeAlongTheChainToTheBit) {
  Engine engine;
  Scene& scene = engine.scenes().active();
  Transform& root = scene.CreateGameObject("root").transform();
  Transform& middle = scene.CreateGameObject("middle", &root).transform();
  Transform& leaf = scene.CreateGameObject("leaf", &middle).transform();
  Transform& elsewhere = scene.CreateGameObject("elsewhere").transform();
  elsewhere.SetLocalPosition({-4.f, 1.f, 2.f});
  elsewhere.SetLocalRotation(Quat::Euler(10.f, 0.f, 5.f));
  root.SetLocalPosition({3.1f, -2.f, 7.3f});
  middle.SetLocalRotation(Quat::Euler(0.f, 33.f, 12.f));
  middle.SetLocalPosition({0.3f, 1.7f, -0.9f});
  // -0 along x: the origin's image must keep the sign the chain would give it.
  leaf.SetLocalPosition({-0.f, 0.5f, 1.25f});
  leaf.SetLocalScale({1.f, 2.f, 1.f});

  // The steps run in this order on one chain and build on each other: elsewhere can move the leaf
  // only after the step that makes it middle's parent. The labels are also compared below, so
  // "leaf turns" cannot be renamed here alone.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"root moves",
       [&] {
         root.SetPosition({1.f, 2.f, 3.f});
       }},
      {"root turns", [&] { root.SetRotation(Quat::Euler(5.f, 80.f, -3.f)); }},
      {"middle grows",
       [&] {
         middle.SetLocalScale({1.5f, 0.5f, 2.f});
       }},
      {"middle moves",
       [&] {
         middle.SetLocalPosition({-1.f, 0.f, 0.25f});
       }},
      {"leaf turns", [&] { leaf.SetLocalRotation(Quat::Euler(45.f, 0.f, 0.f)); }},
      {"middle changes parent", [&] { middle.SetParent(&elsewhere, false); }},
      {"the new parent moves",
       [&] {
         elsewhere.SetLocalPosition({0.f, -6.f, 0.f});
       }},
      {"middle is a root", [&] { middle.SetParent(nullptr); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // Read everything first, so that it is kept when the change comes.
    (void)leaf.position();
    (void)leaf.TransformPoint(Vector3{0.f});
    const uint64_t poseBefore = leaf.poseVersion();
    const uint64_t scaleBefore = leaf.scaleVersion();
    const uint64_t onMiddleBefore = leaf.poseVersionRelativeTo(&middle);
    const Vector3 middleScaleBefore = middle.localScale();
    Transform* middleParentBefore = middle.parent();
    change();
    const ChainPose expected = ComputeChain(leaf);
    EXPECT_TRUE(SameBits(leaf.TransformPoint(Vector3{0.f}), expected.origin));
    EXPECT_TRUE(SameBits(leaf.position(), expected.position));
    EXPECT_TRUE(leaf.rotation() == expected.rotation);
    EXPECT_TRUE(SameBits(leaf.lossyScale(), expected.scale));
    EXPECT_GT(leaf.poseVersion(), poseBefore);
    // A new parent counts as rescaling even where the parent's scale is 1, as it is for elsewhere.
    // Three of the eight steps set this: middle grows, changes parent and becomes a root.
    const bool rescaled = middle.localScale() != middleScaleBefore || middle.parent() != middleParentBefore;
    EXPECT_EQ(leaf.scaleVersion() != scaleBefore, rescaled);
    // Only the leaf's own turn moves it on the middle, or a change of the middle's scale.
    EXPECT_EQ(leaf.poseVersionRelativeTo(&middle) != onMiddleBefore, std::string(what) == "leaf turns" || rescaled);
  }
  // Versions read alone are kept too, and a root's move still reaches them.
  Transform& holder = scene.CreateGameObject("holder").transform();
  Transform& held = scene.CreateGameObject("held", &holder).transform();
  const uint64_t heldPose = held.poseVersion();
  holder.SetLocalPosition({1.f, 0.f, 0.f});
  EXPECT_GT(held.poseVersion(), heldPose);
  Transform& scaler = scene.CreateGameObject("scaler").transform();
  held.SetParent(&scaler);
  // Read after SetParent, so the comparison below measures the scale change alone and not the new
  // parent.
  const uint64_t heldScale = held.scaleVersion();
  scaler.SetLocalScale({2.f, 2.f, 2.f});
  EXPECT_GT(held.scaleVersion(), heldScale);

  // Along an unturned chain a -0 survives to the end: the chain adds +0 to it, the kept position not.
  Transform& flat = scene.CreateGameObject("flat").transform();
  flat.SetLocalPosition({-0.f, 1.f, 2.f});
  Transform& flatChild = scene.CreateGameObject("flatChild", &flat).transform();
  flatChild.SetLocalPosition({-0.f, 0.f, 1.f});
  EXPECT_TRUE(std::signbit(flat.position().x));
  EXPECT_FALSE(std::signbit(flat.TransformPoint(Vector3{0.f}).x));
  for (const Transform* t : {&flat, &flatChild})
    EXPECT_TRUE(SameBits(t->TransformPoint(Vector3{0.f}), ComputeChain(*t).origin));
}

}  // namespace
