// Running session scripts in-process on a small shop screen: taps and drags go through the scripted
// input on the frame loop, expectations read the screen, the stored settings and the wallet, and the
// first failure stops the script with its line and exit code.
#include "app/session_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/race_ui/cash_manager.h"
#include "scenes/widget_factory.h"

namespace app {
namespace {

// Builds a one-screen shop on a real engine, runs short scripts against it and checks the outcome
// from both sides. The fixture fills the settings store, loads the scene and hands one scripted
// input source to both the engine and the runner, so a touch the runner queues comes back through
// the frame loop to the button and to a logging component. Tests then compare the returned
// failure, the logged touches, the printed states and the stored settings. The fixed step ties
// game seconds to frame counts, which the exact totals below depend on.
constexpr float kFrameStep = 1.f / 60.f;

// Keeps every touch the game saw, frame by frame.
struct TouchLog : engine::Component {
  // Points at the fixture's vector and is null until BuildShop sets it, which must happen before
  // the first Update.
  std::vector<engine::Touch>* touches = nullptr;
  void Update() override {
    for (int i = 0; i < engine::Input::touchCount(); ++i) touches->push_back(engine::Input::GetTouch(i));
  }
};

// Each widget serves a different outcome: Title has text but cannot be tapped, Hint exists but is
// inactive, and Buy leaves a countable trace in the stored settings. The failure cases rely on
// these differences and on the exact captions.
void BuildShop(engine::Scene& scene, std::vector<engine::Touch>& touches) {
  scene.CreateGameObject("CashManager").AddComponent<game::CashManager>();
  scene.CreateGameObject("TouchLog").AddComponent<TouchLog>().touches = &touches;
  engine::GameObject& canvas = scenes::MakeCanvas(scene, "ShopCanvas", nullptr, 0);
  engine::Transform& root = canvas.transform();
  scenes::MakeLabel(scene, "Title", root, {.anchor = {0.5f, 0.9f}, .size = {400.f, 60.f}}, "SHOP", 40);
  scenes::MakeLabel(scene, "Hint", root, {.anchor = {0.5f, 0.8f}, .size = {400.f, 60.f}}, "SOLD OUT", 30)
      .gameObject()
      .SetActive(false);
  scenes::MakeButton(scene, "Buy", root, {.anchor = {0.5f, 0.2f}, .size = {200.f, 80.f}}, engine::Color::green, "BUY")
      .onClick.AddListener([] { engine::PlayerPrefs::SetInt("bought", engine::PlayerPrefs::GetInt("bought") + 1); });
}

class SessionRunnerTest : public ::testing::Test {
 protected:
  // The order matters: clearing the settings first keeps the two seeded values, and the one frame
  // after LoadScene runs before touches is emptied, so a test's log starts with its own script.
  // The 1280 by 720 screen puts the centre at (640, 360), which the drag test counts on.
  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetFloat("rate", 0.25f);
    engine::PlayerPrefs::SetString("car", "CarType2");
    engine::Screen::SetResolution(1280, 720);
    engine.input().SetSource(input);
    engine.scenes().Register("Shop", [this](engine::Scene& scene) { BuildShop(scene, touches); });
    engine.scenes().LoadScene("Shop");
    engine.Frame();
    touches.clear();
  }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  // Returns an empty optional when the script runs to its end. A parse error is reported with
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  std::optional<SessionFailure> Run(const std::string& text) {
    const session::Script script = session::Parse(text);
    EXPECT_TRUE(script.ok()) << script.error;
    SessionRunner runner(engine, *input, [this](const SessionState& state) { printed.push_back(state); });
    return runner.Run(script);
  }

  engine::Engine engine{engine::EngineOptions{.frameStep = kFrameStep}};
  std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
  std::vector<engine::Touch> touches;
  std::vector<SessionState> printed;
};

TEST_F(SessionRunnerTest, TapsGoThroughTheFrameLoopAndExpectationsSeeWhatTheyChanged) {
  // Read after SetUp has run its frame, so the difference covers the script alone; the total of 64
  // also shows that expectations and state use up no frames.
  const uint64_t startFrame = engine.clock().frameCount;
  const auto failure =
      Run("wait 1\n"
          "tap Buy\n"
          "tap Buy # twice\n"
          "expect-pref bought 2\n"
          "expect-scene Shop\n"
          "expect-text Buy BUY\n"
          "expect-text Title SHOP\n"
          "expect-pref rate 0.25\n"
          "expect-pref car CarType2\n"
          "expect-cash 100\n"
          "state\n");
  ASSERT_FALSE(failure) << failure->message;
  // 60 frames a game second, and a tap is a frame down and a frame up.
  EXPECT_EQ(engine.clock().frameCount - startFrame, 60u + 2u + 2u);
  // Only the explicit state line prints here; the runner adds no closing state of its own.
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].scene, "Shop");
  EXPECT_EQ(printed[0].wallet, 100);
  ASSERT_EQ(touches.size(), 4u);
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Began);
  EXPECT_EQ(touches[1].phase, engine::TouchPhase::Ended);
}

TEST_F(SessionRunnerTest, ADragMovesOneFingerFromTheScreenCentreOverItsTime) {
  ASSERT_FALSE(Run("drag 100 -50 0.5"));
  // Down, 30 frames of moves, up.
  ASSERT_EQ(touches.size(), 32u);
  EXPECT_EQ(touches.front().phase, engine::TouchPhase::Began);
  EXPECT_EQ(touches.front().position, engine::Vector2(640.f, 360.f));
  EXPECT_EQ(touches[15].phase, engine::TouchPhase::Moved);
  // Index 0 is the touch down, so index 15 is the 15th of 30 moves, halfway: 640 + 100 / 2 = 690
  // and 360 - 50 / 2 = 335.
  EXPECT_EQ(touches[15].position, engine::Vector2(690.f, 335.f));
  EXPECT_EQ(touches.back().phase, engine::TouchPhase::Ended);
  EXPECT_EQ(touches.back().position, engine::Vector2(740.f, 310.f));
  for (const engine::Touch& touch : touches) EXPECT_EQ(touch.fingerId, 0);
}

struct FailingScript {
  const char* text;
  // 1 when the screen or a value is not as the script needs, 2 when the named widget does not
  // exist in the scene.
  int exitCode;
  // Counted from 1 in the script text.
  int line;
  const char* message;
};

// Takes WithParamInterface rather than TestWithParam, since the fixture already derives from Test
// and a second Test base would be ambiguous.
class SessionRunnerFails : public SessionRunnerTest, public ::testing::WithParamInterface<FailingScript> {};

TEST_P(SessionRunnerFails, AtTheFirstFailingLineSayingWhatWasExpectedAndSeen) {
  const auto failure = Run(GetParam().text);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->exitCode, GetParam().exitCode);
  EXPECT_EQ(failure->line, GetParam().line);
  EXPECT_EQ(failure->message, GetParam().message);
  // Nothing after the failing line ran.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("bought"));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SessionRunnerFails,
    ::testing::Values(
        FailingScript{"wait 0.5\nexpect-scene Garage\ntap Buy", 1, 2,
                      "expect-scene: expected \"Garage\", saw \"Shop\""},
        FailingScript{"expect-text Title \"MY SHOP\"\ntap Buy", 1, 1,
                      "expect-text Title: expected \"MY SHOP\", saw \"SHOP\""},
        FailingScript{"expect-text Hint \"SOLD OUT\"\ntap Buy", 1, 1,
                      "expect-text Hint: expected \"SOLD OUT\", saw it is not shown"},
        FailingScript{"expect-text Price 50\ntap Buy", 2, 1,
                      "expect-text: no widget named \"Price\" in scene \"Shop\""},
        FailingScript{"expect-pref bought 1\ntap Buy", 1, 1, "expect-pref bought: expected 1, saw nothing stored"},
        FailingScript{"expect-pref rate 0.3\ntap Buy", 1, 1, "expect-pref rate: expected 0.3, saw 0.25"},
        FailingScript{"expect-pref rate quarter\ntap Buy", 1, 1, "expect-pref rate: expected quarter, saw 0.25"},
        FailingScript{"expect-pref car CarType1\ntap Buy", 1, 1,
                      "expect-pref car: expected CarType1, saw \"CarType2\""},
        FailingScript{"expect-cash 50\ntap Buy", 1, 1, "expect-cash: expected 50, saw 100"},
        FailingScript{"tap Sell", 2, 1, "tap: no widget named \"Sell\" in scene \"Shop\""},
        FailingScript{"tap Hint", 1, 1, "tap: widget \"Hint\" is not active"},
        FailingScript{"tap Title", 1, 1, "tap: widget \"Title\" is not interactable"},
        FailingScript{"race idle\ntap Buy", 1, 1, "race: no race in scene \"Shop\""}));

}  // namespace
}  // namespace app
