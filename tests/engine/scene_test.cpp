#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"

using namespace engine;

namespace {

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
    if (instance == this) instance = nullptr;
  }
  int starts = 0;
};

struct Counter : Component {
  int* destroyed;
  explicit Counter(int* d) : destroyed(d) {}
  void OnDestroy() override { ++*destroyed; }
};

class SceneTest : public ::testing::Test {
 protected:
  Engine engine;
  int destroyedCount = 0;
  void SetUp() override {
    engine.scenes().Register("Splash", [this](Scene& s) {
      s.CreateGameObject("manager").AddComponent<Manager>();
      s.CreateGameObject("logo").AddComponent<Counter>(&destroyedCount);
    });
    engine.scenes().Register("Garage", [this](Scene& s) {
      s.CreateGameObject("manager").AddComponent<Manager>();
      s.CreateGameObject("car").AddComponent<Counter>(&destroyedCount);
    });
  }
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
  EXPECT_EQ(Manager::instance->gameObject().name(), "early");
  EXPECT_EQ(Manager::instance->starts, 1);
  engine.Frame();
  EXPECT_EQ(Manager::instance->starts, 1);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndFinishesOnALaterFrame) {
  auto op = SceneManager::LoadSceneAsync("Garage");
  std::vector<float> progress;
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

}  // namespace
