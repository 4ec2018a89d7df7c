/*
 * Runs components through an Engine and checks which lifecycle hooks they receive, when and in
 * what order. Recorders write each hook into a journal owned by the fixture, and cases often clear
 * it after a warm-up frame so that just the hooks of interest remain. Awake and OnEnable run as
 * soon as a component becomes active, Start waits for the next frame, and destruction waits for a
 * frame to finish. The later cases cover batched building, handles to destroyed objects and trees
 * built from templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"

using namespace engine;

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Component {
 public:
  // The journal is held by reference and written to until the component is destroyed, so it has to
  // live longer than the component.
  Recorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  Scene& scene() { return engine.scenes().active(); }
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInEngineOrder) {
  GameObject& go = scene().CreateGameObject("car");
  go.AddComponent<Recorder>(journal, "a");
  // Both hooks have run by the time AddComponent returns, before any frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();
  engine.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Overrides only Update.
class UpdateNoter : public Component {
 public:
  explicit UpdateNoter(std::vector<std::string>& journal) : journal_(journal) {}
  void Update() override { journal_.push_back("u.Update"); }

 private:
  std::vector<std::string>& journal_;
};

// Overrides nothing itself: its hooks are the recorder's.
class InheritedRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};

// Each hook reaches the components that override it, wherever in their class tree, in creation order.
TEST_F(LifecycleTest, FrameHooksReachTheirOverridesInCreationOrder) {
  GameObject& go = scene().CreateGameObject("car");
  go.AddComponent<InheritedRecorder>(journal, "a");
  go.AddComponent<UpdateNoter>(journal);
  scene().CreateGameObject("other").AddComponent<Recorder>(journal, "b");
  // This frame takes care of the Start calls, so the next one shows the per-frame hooks alone.
  engine.Frame();
  journal.clear();
  engine.Frame();
  // Each phase finishes for all components before the next begins, so b's FixedUpdate comes before
  // a's Update.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "u.Update", "b.Update",
                                               "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotUpdate) {
  scene().CreateGameObject("car").AddComponent<Recorder>(journal, "a");
  engine.Frame();
  Time::SetTimeScale(0.f);
  journal.clear();
  // Update is tied to frames and still runs three times, while fixed steps are tied to game time,
  // which stands still.
  engine.RunFrames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 3);
  Time::SetTimeScale(0.5f);
  journal.clear();
  // At full speed a frame brings one fixed step. At half speed two frames are needed for each, so
  // four frames give 4 * 0.5 = 2.
  engine.RunFrames(4);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 2);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoCallbacksAndDisablesOnce) {
  GameObject& go = scene().CreateGameObject("car");
  auto& rec = go.AddComponent<Recorder>(journal, "a");
  engine.Frame();
  journal.clear();
  rec.SetEnabled(false);
  // Setting the state it already has must not call OnDisable again.
  rec.SetEnabled(false);
  engine.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
  journal.clear();
  rec.SetEnabled(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsAfterwards) {
  GameObject& parent = scene().CreateGameObject("parent");
  GameObject& child = scene().CreateGameObject("child", &parent.transform());
  // Switched off before the component is added, so AddComponent cannot wake it. The child itself
  // was not switched off: its parent's state alone holds it back.
  parent.SetActive(false);
  child.AddComponent<Recorder>(journal, "c");
  engine.Frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  engine.Frame();
  // Entries 0 and 1 are the Awake and OnEnable from the activation, so Start has to come next,
  // ahead of the first Update.
  EXPECT_EQ(journal[2], "c.Start");
  journal.clear();
  parent.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

// Components that wait to start are looked at again only after an activation: each way back must count.
TEST_F(LifecycleTest, AComponentSwitchedOffBeforeItsFirstFrameStartsWhenSwitchedBackOnFramesLater) {
  GameObject& holder = scene().CreateGameObject("holder");
  auto& disabled = holder.AddComponent<Recorder>(journal, "d");
  disabled.SetEnabled(false);
  GameObject& hidden = scene().CreateGameObject("hidden");
  hidden.AddComponent<Recorder>(journal, "h");
  hidden.SetActive(false);
  // Several frames pass with both components unable to start, so neither can rely on being looked
  // at again by chance.
  engine.RunFrames(3);
  journal.clear();
  disabled.SetEnabled(true);
  engine.Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "d.Start"), 1);
  engine.RunFrames(2);
  // This comes back through its object, where the first came back through the component's own
  // switch. Both routes have to lead to Start.
  hidden.SetActive(true);
  engine.Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "h.Start"), 1);
  // The journal was not cleared in between, so this also shows that d did not start a second time.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "d.Start"), 1);
}

TEST_F(LifecycleTest, BuildBatchDefersAwakeUntilWiringIsDone) {
  // Notes whether its target was already set at the moment Awake ran.
  struct Needy : Component {
    Ref<GameObject> target;
    bool sawTarget = false;
    void Awake() override { sawTarget = static_cast<bool>(target); }
  };
  // Outside a batch, Awake would run inside AddComponent, before the target is assigned two lines
  // further down. EndBuild releases the waiting Awake calls once the wiring is complete.
  scene().BeginBuild();
  GameObject& a = scene().CreateGameObject("a");
  auto& needy = a.AddComponent<Needy>();
  needy.target = scene().CreateGameObject("b");
  scene().EndBuild();
  EXPECT_TRUE(needy.sawTarget);
}

TEST_F(LifecycleTest, DestructionIsDeferredAndHandlesReadEmptyAfterwards) {
  GameObject& parent = scene().CreateGameObject("parent");
  GameObject& child = scene().CreateGameObject("child", &parent.transform());
  auto& rec = child.AddComponent<Recorder>(journal, "c");
  Ref<GameObject> parentRef = parent;
  // A handle to a component inside the tree, to show that destroying the parent object empties it
  // too.
  Ref<Recorder> recRef = rec;
  engine.Frame();
  journal.clear();
  Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the end of the frame
  engine.Frame();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(recRef.get(), nullptr);
  // The object still takes part in the whole frame, then gets OnDisable followed by OnDestroy. The
  // child was not destroyed by name but goes along with its parent.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"c.FixedUpdate", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject& go = scene().CreateGameObject("car");
  Ref<GameObject> ref = go;
  Destroy(go, 0.1f);
  engine.RunFrames(4);  // 0.08 s
  EXPECT_TRUE(ref);
  // Six frames of 0.02 s make 0.12 s, which is past the delay of 0.1 s.
  engine.RunFrames(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TemplatesBuildFreshTreesAndMissingPathsReadEmpty) {
  // A template is a name and a function that builds the tree. Each Instantiate calls for a new
  // tree, so the clones share no objects.
  Resources::Register("Levels/Test", Template{"Test", [](Scene& s) -> GameObject& {
                                                GameObject& root = s.CreateGameObject("Test");
                                                s.CreateGameObject("Marker", &root.transform());
                                                return root;
                                              }});
  auto recipe = Resources::Load("Levels/Test");
  ASSERT_TRUE(recipe);
  GameObject& one = Instantiate(*recipe, Vector3(0, 5, 0), Quat::identity);
  GameObject& two = Instantiate(*recipe, Vector3(0, 9, 0), Quat::identity);
  EXPECT_EQ(one.name(), "Test(Clone)");
  EXPECT_NE(&one, &two);
  // The marker has no offset of its own, so its world height of 5 comes from the position given to
  // the root.
  EXPECT_FLOAT_EQ(one.transform().Find("Marker")->position().y, 5.f);
  EXPECT_EQ(Resources::Load("Levels/Missing"), nullptr);
  // Registrations are static and would otherwise still be there for later tests.
  Resources::Clear();
}

}  // namespace
