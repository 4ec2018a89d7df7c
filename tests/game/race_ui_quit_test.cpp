// ESC in the menus asks before the game closes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/application.h"
#include "engine/input/scripted_input_source.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "scenes/quit_confirmation_panel.h"
#include "scenes/widget_factory.h"

namespace game {
namespace {

// Works on the real panel with scripted key presses. The pointer to the question is fetched once
// and stays usable, because the panel is only hidden and shown, never destroyed, between the
// steps.
TEST(QuitConfirmationTest, EscapeAsksAgainPutsTheQuestionAwayAndOnlyQuitCloses) {
  engine::Engine engine;
  auto input = std::make_shared<engine::ScriptedInputSource>();
  engine.input().SetSource(input);
  engine::Scene& scene = engine.scenes().active();
  engine::GameObject& canvas = scenes::MakeCanvas(scene, "GarageCanvas", nullptr, 0);
  scenes::BuildQuitConfirmation(scene, canvas.transform());
  engine::Transform* question = canvas.transform().Find("QuitConfirmation");
  ASSERT_NE(question, nullptr);
  // Returns null when the child or its Button is missing, so callers assert on the result before
  // they use it.
  const auto button = [&](const char* name) {
    engine::Transform* found = question->Find(name);
    return found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
  };
  // A press needs its release, otherwise the next call would find the key still held down.
  const auto escape = [&] {
    input->Push(engine::InputEvent::KeyPress(engine::KeyCode::Escape));
    input->Push(engine::InputEvent::KeyRelease(engine::KeyCode::Escape));
    engine.RunFrames(2);
  };
  engine.Frame();
  EXPECT_FALSE(question->gameObject().activeSelf());

  // Each stroke flips the panel. The odd number of strokes leaves it open for the Stay button.
  for (const bool shown : {true, false, true}) {
    escape();
    EXPECT_EQ(question->gameObject().activeSelf(), shown);
  }
  ASSERT_NE(button("Stay"), nullptr);
  button("Stay")->onClick.Invoke();
  EXPECT_FALSE(question->gameObject().activeSelf());
  EXPECT_FALSE(engine::Application::quitRequested());

  // Stay has hidden the question, so one stroke brings it back before Quit is pressed.
  escape();
  ASSERT_NE(button("Quit"), nullptr);
  button("Quit")->onClick.Invoke();
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace game
