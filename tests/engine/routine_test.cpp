/*
 * Runs coroutines and timed calls on a Runner component and steps the engine by hand to see when
 * they resume. StartCoroutine runs a body at once up to its first wait; later frames resume it,
 * and it leaves its trace in ticks or log. A frame lasts 0.02 s, so a 0.05 s wait ends on the
 * third frame and a 0.1 s wait takes about five.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"

using namespace engine;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int ticks = 0;
  bool flag = false;

  // Has no end of its own, so it runs until it is stopped from outside. It counts before it waits,
  // so ticks is already 1 before a frame has run.
  Routine Ticker() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  // The label is taken by value because the coroutine outlives the calling expression; a reference
  // to a temporary string would dangle after the wait.
  Routine AfterSeconds(float s, std::string label) {
    co_await WaitForSeconds{s};
    log.push_back(label + "@" + std::to_string(Time::frameCount()));
  }
  Routine AfterRealSeconds(float s) {
    co_await WaitForSecondsRealtime{s};
    log.push_back("real@" + std::to_string(Time::frameCount()));
  }
  Routine Stages() {
    log.push_back("begin");
    co_await WaitForFixedUpdate{};
    log.push_back(std::string("fixed:") + (Time::clock().inFixedStep ? "in" : "out"));
    co_await WaitForEndOfFrame{};
    log.push_back("end-of-frame");
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("until");
  }
  Routine Child() {
    log.push_back("child-begin");
    co_await NextFrame{};
    log.push_back("child-end");
  }
  Routine Parent() {
    log.push_back("parent-begin");
    co_await Child();
    log.push_back("parent-end");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  // Built from engine, so it must be declared after it. The reference is good only until a test
  // destroys the object.
  Runner& runner = engine.scenes().active().CreateGameObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, StartsAtOnceAndResumesOncePerFrame) {
  runner.StartCoroutine(runner.Ticker());
  EXPECT_EQ(runner.ticks, 1);
  engine.RunFrames(3);
  EXPECT_EQ(runner.ticks, 4);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
  Time::SetTimeScale(0.f);
  runner.StartCoroutine(runner.AfterSeconds(0.05f, "game"));
  runner.StartCoroutine(runner.AfterRealSeconds(0.05f));
  engine.RunFrames(10);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"real@3"}));
  Time::SetTimeScale(1.f);
  // The ten frames at scale 0 added nothing to the game-time wait. It still needs its whole 0.05
  // s, which takes three more frames, hence game@13.
  engine.RunFrames(3);
  EXPECT_EQ(runner.log.back(), "game@13");
}

TEST_F(RoutineTest, EachWaitResumesAtItsStage) {
  runner.StartCoroutine(runner.Stages());
  engine.Frame();
  EXPECT_EQ(runner.log, (std::vector<std::string>{"begin", "fixed:in", "end-of-frame"}));
  engine.RunFrames(2);
  EXPECT_EQ(runner.log.size(), 3u);
  runner.flag = true;
  engine.Frame();
  EXPECT_EQ(runner.log.back(), "until");
}

TEST_F(RoutineTest, RestartByNameStopsTheRunningOne) {
  runner.StartCoroutine("Timer", runner.AfterSeconds(0.1f, "first"));
  engine.RunFrames(2);
  runner.StartCoroutine("Timer", runner.AfterSeconds(0.1f, "second"));
  // By now both timers would have come due, so a single entry shows that the restart stopped the
  // first.
  engine.RunFrames(10);
  ASSERT_EQ(runner.log.size(), 1u);
  EXPECT_EQ(runner.log[0].rfind("second@", 0), 0u);
  EXPECT_FALSE(runner.IsCoroutineRunning("Timer"));
}

TEST_F(RoutineTest, StopByNameAndStopAll) {
  runner.StartCoroutine("Tick", runner.Ticker());
  runner.StartCoroutine("Late", runner.AfterSeconds(0.05f, "late"));
  runner.StopCoroutine("Tick");
  engine.RunFrames(5);
  EXPECT_EQ(runner.ticks, 1);
  EXPECT_EQ(runner.log.size(), 1u);
  runner.StartCoroutine(runner.Ticker());
  runner.StartCoroutine(runner.AfterSeconds(0.05f, "never"));
  runner.StopAllCoroutines();
  engine.RunFrames(5);
  EXPECT_EQ(runner.ticks, 2);
  EXPECT_EQ(runner.log.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
  runner.StartCoroutine(runner.Parent());
  EXPECT_EQ(runner.log, (std::vector<std::string>{"parent-begin", "child-begin"}));
  engine.Frame();
  // The child's end and the parent's next step fall in the same frame: the hand-over costs no
  // extra frame.
  EXPECT_EQ(runner.log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutinesButDisablingDoesNot) {
  runner.StartCoroutine(runner.Ticker());
  runner.SetEnabled(false);
  engine.Frame();
  EXPECT_EQ(runner.ticks, 2);
  runner.SetEnabled(true);
  runner.gameObject().SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(runner.ticks, 2);
  runner.gameObject().SetActive(true);
  runner.StartCoroutine(runner.Ticker());
  Destroy(runner.gameObject());
  engine.RunFrames(3);
  // The runner reference must not be used once its object is gone, so the check asks the engine
  // for its count.
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
  runner.gameObject().SetActive(false);
  EXPECT_FALSE(runner.StartCoroutine(runner.Ticker()));
  // Calling Ticker() runs none of its body by itself; otherwise ticks would be 1 here.
  EXPECT_EQ(runner.ticks, 0);
}

TEST_F(RoutineTest, InvokeReplacesCancelsAndRepeats) {
  int calls = 0;
  // The amounts 1 and 10 tell the two calls apart. Seven frames are 0.14 s, past the first delay
  // but short of the second; four more make 0.22 s, and only the 10 is added.
  runner.Invoke("Respawn", 0.1f, [&] { ++calls; });
  runner.Invoke("Respawn", 0.2f, [&] { calls += 10; });  // replaces the first
  EXPECT_TRUE(runner.IsInvoking("Respawn"));
  engine.RunFrames(7);
  EXPECT_EQ(calls, 0);
  engine.RunFrames(4);
  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(runner.IsInvoking("Respawn"));

  runner.Invoke("Cancelled", 0.02f, [&] { calls = -1; });
  runner.CancelInvoke("Cancelled");
  engine.RunFrames(3);
  EXPECT_EQ(calls, 10);

  int beats = 0;
  runner.InvokeRepeating("Beat", 0.f, 0.1f, [&] { ++beats; });
  engine.RunFrames(26);  // 0.52 s: due at +0, +0.1, ... +0.5
  EXPECT_EQ(beats, 6);
  runner.CancelInvoke();
  engine.RunFrames(10);
  EXPECT_EQ(beats, 6);
}

TEST_F(RoutineTest, InvokeOfADestroyedComponentNeverFires) {
  bool fired = false;
  runner.Invoke("Late", 0.05f, [&] { fired = true; });
  Destroy(runner.gameObject());
  engine.RunFrames(10);
  EXPECT_FALSE(fired);
}

}  // namespace
