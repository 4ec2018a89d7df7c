/*
 * Drives an InputSystem from a ScriptedInputSource and checks the touch, button and key state it
 * shows on each frame. Events are queued for a numbered frame or pushed for the next one,
 * BeginFrame takes them in, and the queries then describe that frame until the next BeginFrame. A
 * press and its release are kept apart by at least one frame, so game code that polls once per
 * frame sees both. The last case reads the same state through the static Input facade of a running
 * Engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/loop/engine.h"

using namespace engine;

namespace {

class InputSystemTest : public ::testing::Test {
 protected:
  InputSystem input;
  std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();
  uint64_t frame = 0;

  void SetUp() override { input.SetSource(source); }
  // Counts up before the call, so the first Next is frame 1 and matches events queued for frame 1.
  void Next() { input.BeginFrame(++frame); }
};

TEST_F(InputSystemTest, DragOverThreeFramesBeginsMovesEndsAndIsGone) {
  source->Queue(1, InputEvent::Down({100.f, 200.f}));
  source->Queue(2, InputEvent::Move({110.f, 195.f}));
  source->Queue(2, InputEvent::Move({130.f, 190.f}));
  source->Queue(3, InputEvent::Up({135.f, 190.f}));

  Next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0), (Touch{0, {100.f, 200.f}, {0.f, 0.f}, TouchPhase::Began}));
  // The delta is measured from where frame 1 left the touch: 130 - 100 = 30 across and 190 - 200 =
  // -10 down.
  Next();
  ASSERT_EQ(input.touchCount(), 1);
  // Both moves of the frame add up into one delta.
  EXPECT_EQ(input.GetTouch(0), (Touch{0, {130.f, 190.f}, {30.f, -10.f}, TouchPhase::Moved}));
  Next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0), (Touch{0, {135.f, 190.f}, {5.f, 0.f}, TouchPhase::Ended}));
  // An ended touch stays listed for the one frame that reports Ended, then drops out.
  Next();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputSystemTest, HeldTouchWithoutEventsIsStationaryWithNoDelta) {
  source->Queue(1, InputEvent::Down({10.f, 10.f}));
  source->Queue(2, InputEvent::Move({20.f, 10.f}));
  // The third frame has no events. It must clear the Moved phase and the delta of 10 that frame 2
  // left behind.
  for (int i = 0; i < 3; ++i) Next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0.f));
}

// Button 0 is pressed by the left mouse button and by a finger alike; 1 and 2 only by the mouse.
TEST_F(InputSystemTest, MouseButtonDownAndUpHoldForExactlyOneFrame) {
  struct Case {
    int pointer;
    int button;
  };
  for (Case c : {Case{kMouseLeftPointer, 0}, Case{MousePointer(1), 1}, Case{MousePointer(2), 2}, Case{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "pointer " << c.pointer);
    // The cases share one input system and one frame counter, so each queues relative to where the
    // previous one stopped. The fourth frame of a case leaves the button up for the next.
    uint64_t start = frame;
    source->Queue(start + 1, InputEvent::Down({5.f, 5.f}, c.pointer));
    source->Queue(start + 3, InputEvent::Up({5.f, 5.f}, c.pointer));
    // frame:           1      2      3      4
    bool down[] = {true, false, false, false};
    // Held is already false on the release frame, so up and held are not true together.
    bool held[] = {true, true, false, false};
    bool up[] = {false, false, true, false};
    for (int i = 0; i < 4; ++i) {
      Next();
      EXPECT_EQ(input.GetMouseButtonDown(c.button), down[i]) << "frame " << i + 1;
      EXPECT_EQ(input.GetMouseButton(c.button), held[i]) << "frame " << i + 1;
      EXPECT_EQ(input.GetMouseButtonUp(c.button), up[i]) << "frame " << i + 1;
      // Catches a pointer that is mapped to more than one button.
      for (int other = 0; other < 3; ++other) {
        if (other != c.button) {
          EXPECT_FALSE(input.GetMouseButton(other)) << "button " << other;
        }
      }
    }
  }
}

// Pointer 0 gets three events in one frame, and they are spread over three: the first press on
// frame 1, the release on frame 2, the second press on frame 3. Pointer 1 waits on its own events
// alone, so its press still shows on frame 1 although it was queued behind those of pointer 0.
TEST_F(InputSystemTest, PressAndReleaseInOneFrameAreSeenOnSuccessiveFrames) {
  source->Queue(1, InputEvent::Down({1.f, 1.f}));
  source->Queue(1, InputEvent::Up({2.f, 1.f}));
  source->Queue(1, InputEvent::Down({3.f, 3.f}));
  source->Queue(1, InputEvent::Down({50.f, 50.f}, MousePointer(1)));
  source->Queue(1, InputEvent::Up({50.f, 50.f}, MousePointer(1)));

  Next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(1.f, 1.f));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  Next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(2.f, 1.f));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_TRUE(input.GetMouseButtonUp(1));
  Next();
  // The ended touch is gone and the new press takes its place at index 0, with its own start
  // position.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(3.f, 3.f));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
}

TEST_F(InputSystemTest, LeftMouseButtonIsATouchAndTheCursorFollowsTheFirstTouch) {
  source->Queue(1, InputEvent::Move({40.f, 30.f}, kMouseLeftPointer));  // hovering: no touch
  source->Queue(2, InputEvent::Down({40.f, 30.f}, kMouseLeftPointer));
  source->Queue(3, InputEvent::Move({60.f, 35.f}, kMouseLeftPointer));
  source->Queue(4, InputEvent::Down({500.f, 400.f}, 0));
  source->Queue(5, InputEvent::Up({60.f, 35.f}, kMouseLeftPointer));
  source->Queue(6, InputEvent::Move({520.f, 410.f}, 0));

  Next();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), Vector2(40.f, 30.f));
  Next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, kMouseLeftPointer);
  // The touch went down at (40, 30), so moving to (60, 35) gives a delta of (20, 5).
  Next();
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(20.f, 5.f));
  EXPECT_EQ(input.mousePosition(), Vector2(60.f, 35.f));
  Next();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(1).fingerId, 0);
  EXPECT_EQ(input.mousePosition(), Vector2(60.f, 35.f));  // still the first touch
  // Mouse and finger both hold button 0. Up is reported when the last holder lets go, so releasing
  // the mouse alone changes nothing here.
  Next();
  EXPECT_TRUE(input.GetMouseButton(0));  // the finger still holds it
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  // The mouse touch ended on frame 5 and has left the list. The finger moves from index 1 to index
  // 0 and now leads the cursor, so code that follows one touch over time has to match fingerId,
  // not the index.
  Next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.mousePosition(), Vector2(520.f, 410.f));
}

TEST_F(InputSystemTest, StrayEventsAndBadQueriesReadAsNoInput) {
  source->Queue(1, InputEvent::Up({1.f, 1.f}, 3));     // never pressed
  source->Queue(1, InputEvent::Move({1.f, 1.f}, 4));   // never pressed
  source->Queue(1, InputEvent::Down({1.f, 1.f}, -9));  // no such pointer
  source->Queue(2, InputEvent::Down({1.f, 1.f}));
  // A second press of a held pointer is ignored: the touch keeps its position of (1, 1) and does
  // not begin again.
  source->Queue(3, InputEvent::Down({7.f, 7.f}));  // already down
  Next();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.GetMouseButton(0));
  Next();
  Next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(1.f, 1.f));
  // An index outside the list gives a default Touch rather than failing, on either side of the
  // range.
  EXPECT_EQ(input.GetTouch(5), Touch{});
  EXPECT_EQ(input.GetTouch(-1), Touch{});
  EXPECT_FALSE(input.GetMouseButton(3));
  EXPECT_FALSE(input.GetMouseButtonDown(-1));
}

TEST_F(InputSystemTest, CancelEndsATouchAsCanceled) {
  source->Queue(1, InputEvent::Down({1.f, 1.f}));
  source->Queue(2, InputEvent::Cancel({4.f, 1.f}));
  Next();
  Next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  // The button has no canceled state of its own, so a cancel reads as a normal release.
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(InputSystemTest, KeysAreHeldBetweenPressAndReleaseAndATapShowsOnTwoFrames) {
  // One frame of input and the key state expected right after it.
  struct Step {
    std::vector<InputEvent> events;
    bool held, down, up;
  };
  const std::vector<Step> steps{
      {{InputEvent::KeyPress(KeyCode::LeftArrow)}, true, true, false},
      {{}, true, false, false},
      {{InputEvent::KeyPress(KeyCode::LeftArrow)}, true, false, false},  // a second press of a held key
      {{InputEvent::KeyRelease(KeyCode::LeftArrow)}, false, false, true},
      {{}, false, false, false},
      // Pressed and released within one frame: down now, up on the next.
      {{InputEvent::KeyPress(KeyCode::LeftArrow), InputEvent::KeyRelease(KeyCode::LeftArrow)}, true, true, false},
      {{}, false, false, true},
  };
  // Push needs no frame number, so each step's events arrive with the Next that follows. Key state
  // carries over from step to step, which makes the order of the steps part of the case.
  for (size_t i = 0; i < steps.size(); ++i) {
    for (const InputEvent& e : steps[i].events) source->Push(e);
    Next();
    EXPECT_EQ(input.GetKey(KeyCode::LeftArrow), steps[i].held) << "step " << i;
    EXPECT_EQ(input.GetKeyDown(KeyCode::LeftArrow), steps[i].down) << "step " << i;
    EXPECT_EQ(input.GetKeyUp(KeyCode::LeftArrow), steps[i].up) << "step " << i;
    // Keys are neither touches nor buttons, and other keys stay up.
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetKey(KeyCode::D));
  }
}

// The one-frame delay applies to repeated events of the same pointer or key. Different ones
// arriving together are taken in on the same frame.
TEST_F(InputSystemTest, AKeyAndAFingerPressedTogetherBothCount) {
  source->Push(InputEvent::Down({10.f, 10.f}, 0));
  source->Push(InputEvent::KeyPress(KeyCode::Escape));
  Next();
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
}

TEST(InputFacadeTest, ReadsTheRunningEnginesInputByFrameNumber) {
  EXPECT_EQ(Input::touchCount(), 0);  // no engine
  EXPECT_FALSE(Input::mousePresent());
  // The facade finds this engine without being handed it, so from here on its reads reach the
  // engine's own input.
  Engine engine;
  auto source = std::make_shared<ScriptedInputSource>();
  source->SetMousePresent(true);
  engine.input().SetSource(source);
  source->Queue(2, InputEvent::Down({300.f, 200.f}));
  // The engine numbers its first frame 1, so the press queued for frame 2 must not show yet.
  engine.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  engine.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The facade widens the 2D cursor position to a Vector3 with z at 0.
  EXPECT_EQ(Input::mousePosition(), Vector3(300.f, 200.f, 0.f));
  EXPECT_TRUE(Input::mousePresent());
  source->Push(InputEvent::Up({300.f, 200.f}));
  engine.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
