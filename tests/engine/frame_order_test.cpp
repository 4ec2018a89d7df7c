// One frame's trace against the order written down in engine/loop/engine.h, and one component's hooks
// against the order written down in engine/scene/component.h.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/input/scripted_input_source.h"
#include "engine/loop/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Notes every hook it receives.
class HookNoter : public Component {
 public:
  explicit HookNoter(Trace& trace) : trace_(trace) {}
  void Awake() override { trace_.push_back("Awake"); }
  void OnEnable() override { trace_.push_back("OnEnable"); }
  void Start() override { trace_.push_back("Start"); }
  void FixedUpdate() override { trace_.push_back("FixedUpdate"); }
  void Update() override { trace_.push_back("Update"); }
  void LateUpdate() override { trace_.push_back("LateUpdate"); }
  void OnDisable() override { trace_.push_back("OnDisable"); }
  void OnDestroy() override { trace_.push_back("OnDestroy"); }

 private:
  Trace& trace_;
};

// Keeps one routine waiting at each stage of the frame.
class RoutineNoter : public Component {
 public:
  explicit RoutineNoter(Trace& trace) : trace_(trace) {}
  Routine AtFixedSteps() {
    for (;;) {
      co_await WaitForFixedUpdate{};
      trace_.push_back("routine after the fixed step");
    }
  }
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame{};
      trace_.push_back("routine on the next frame");
    }
  }
  Routine AtEndOfFrame() {
    for (;;) {
      co_await WaitForEndOfFrame{};
      trace_.push_back("routine at the end of the frame");
    }
  }

 private:
  Trace& trace_;
};

// Notes when the scene it belongs to is built.
class Arrival : public Component {
 public:
  explicit Arrival(Trace& trace) : trace_(trace) {}
  void Awake() override { trace_.push_back("scene loaded"); }

 private:
  Trace& trace_;
};

// Notes its own destruction only.
class Leaver : public Component {
 public:
  explicit Leaver(Trace& trace) : trace_(trace) {}
  void OnDestroy() override { trace_.push_back("destroyed object removed"); }

 private:
  Trace& trace_;
};

// Destroys `target` from its Update.
class Destroyer : public Component {
 public:
  GameObject* target = nullptr;
  void Update() override {
    if (target) Destroy(*target);
    target = nullptr;
  }
};

constexpr Vector2 kButtonCentre{640.f, 360.f};

class FrameOrderTest : public ::testing::Test {
 protected:
  Trace trace;  // outlives the engine, whose teardown still reports hooks
  std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
  Engine engine;

  // Every object survives the scene load the traced frame completes.
  GameObject& Keep(GameObject& object) {
    DontDestroyOnLoad(object);
    return object;
  }

  Button& MakeButton() {
    GameObject& canvas = Keep(CreateGameObject("Canvas"));
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    GameObject& object = CreateGameObject("Button", &canvas.transform());
    object.AddComponent<RectTransform>().sizeDelta = {200.f, 100.f};
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
  }
};

TEST_F(FrameOrderTest, OneFrameRunsEveryStageInTheWrittenOrder) {
  Screen::SetResolution(1280, 720);
  engine.input().SetSource(input);
  engine.SetRenderHook([this] { trace.push_back("render"); });
  engine.scenes().Register("Next",
                           [this](Scene& scene) { scene.CreateGameObject("arrival").AddComponent<Arrival>(trace); });

  Button& button = MakeButton();
  button.onClick.AddListener([this] { trace.push_back("button click"); });
  GameObject& host = Keep(CreateGameObject("host"));
  GameObject& leaver = Keep(CreateGameObject("leaver"));
  leaver.AddComponent<Leaver>(trace);
  auto& routines = host.AddComponent<RoutineNoter>(trace);
  auto& destroyer = host.AddComponent<Destroyer>();
  input->Push(InputEvent::Down(kButtonCentre));
  engine.Frame();

  // What the traced frame meets: a component not yet started, a finger lifted off the button, routines at
  // every stage, a delayed call that is due, a running tween, a scene load asked for, an object to destroy.
  host.AddComponent<HookNoter>(trace);
  input->Push(InputEvent::Up(kButtonCentre));
  routines.StartCoroutine(routines.AtFixedSteps());
  routines.StartCoroutine(routines.EveryFrame());
  routines.StartCoroutine(routines.AtEndOfFrame());
  routines.Invoke("call", 0.f, [this] { trace.push_back("delayed call"); });
  Tween::Value(host, 0.f, 1.f, 10.f, Ease::Linear, [this](float) { trace.push_back("tween"); });
  SceneManager::LoadScene("Next");
  destroyer.target = &leaver;
  trace.clear();

  engine.Frame();

  EXPECT_EQ(trace, (Trace{"scene loaded", "Start", "FixedUpdate", "routine after the fixed step", "button click",
                          "Update", "delayed call", "routine on the next frame", "tween", "LateUpdate", "render",
                          "routine at the end of the frame", "destroyed object removed"}));
}

TEST_F(FrameOrderTest, AComponentsHooksRunInTheWrittenOrderOverItsLife) {
  GameObject& object = CreateGameObject("car");
  object.AddComponent<HookNoter>(trace);
  engine.Frame();
  object.SetActive(false);
  object.SetActive(true);
  engine.Frame();
  Destroy(object);  // removed at the end of the next frame, which it still takes part in
  engine.Frame();
  EXPECT_EQ(trace, (Trace{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnEnable",
                          "FixedUpdate", "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate", "OnDisable",
                          "OnDestroy"}));
}

}  // namespace
