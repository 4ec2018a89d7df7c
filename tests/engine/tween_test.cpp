/*
 * Checks timed animation of scene objects by stepping an engine a fixed number of frames and
 * reading transforms and counters afterwards. A tween is started with a static call on Tween,
 * which gives back a handle for chaining options, cancelling or asking whether it still runs;
 * other static calls act on a whole object. Nothing moves until the engine runs a frame, so the
 * expected values come from frame counts: 0.1 s is 5 frames. Callbacks capture locals of the test
 * by reference, so a tween must be finished or stopped before those locals go away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// Frames are 0.02 s of game time.
class TweenTest : public ::testing::Test {
 protected:
  // Built anew for each test, so objects and tweens do not carry over from one test to the next.
  Engine engine;
  GameObject& Make(const char* name) { return engine.scenes().active().CreateGameObject(name); }
};

// 0.3 s is 15 frames. After 14 the bounce curve is at about 0.988 of its way, close to the end but
// not on it; the fifteenth frame must land on it.
TEST_F(TweenTest, ScaleReachesItsEndExactlyAtItsDurationAndCompletesOnce) {
  GameObject& button = Make("button");
  int completions = 0;
  Tween::Scale(button, Vector3(1.1f), 0.3f, Ease::OutBounce).OnComplete([&] { ++completions; });

  engine.RunFrames(14);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(Tween::IsTweening(button));
  EXPECT_NE(button.transform().localScale(), Vector3(1.1f));

  engine.Frame();
  // Compared exactly, not within a tolerance: the last step has to set the end value itself, free
  // of rounding left by interpolation.
  EXPECT_EQ(button.transform().localScale(), Vector3(1.1f));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsTweening(button));

  // Further frames show that the callback is not repeated once the tween has ended.
  engine.RunFrames(5);
  EXPECT_EQ(completions, 1);
}

// Reference curve made of four parabolas with the same steepness, the later three shifted by u and
// lifted by base. For t = 0.5 the second applies: u = 0.5 - 1.5 / 2.75 = -0.04545, and 7.5625 * u
// * u + 0.75 gives 0.765625.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  float u = t < 2 / d ? t - 1.5f / d : t < 2.5f / d ? t - 2.25f / d : t - 2.625f / d;
  float base = t < 2 / d ? 0.75f : t < 2.5f / d ? 0.9375f : 0.984375f;
  return n * u * u + base;
}

struct EaseCase {
  Ease ease;
  const char* name;
  // Maps the elapsed fraction, 0 to 1, to the eased fraction. The result may leave that range for
  // the back and elastic curves.
  std::function<float(float)> closedForm;
};

TEST_F(TweenTest, EasedValuesFollowTheClosedForms) {
  // c3 is c1 + 1 so that InBack ends on c3 - c1 = 1. At t = 0.25 it gives about -0.064, which
  // turns a tween from 10 to 20 into 9.36, below its start. c4 makes the elastic sine repeat every
  // 0.3 of the duration.
  const float pi = 3.14159265f, c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.f, c4 = 2.f * pi / 3.f;
  const std::vector<EaseCase> cases = {
      {Ease::Linear, "Linear", [](float t) { return t; }},
      {Ease::InQuad, "InQuad", [](float t) { return t * t; }},
      {Ease::OutQuad, "OutQuad", [](float t) { return 1 - (1 - t) * (1 - t); }},
      {Ease::InOutQuad, "InOutQuad", [](float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }},
      {Ease::InCubic, "InCubic", [](float t) { return t * t * t; }},
      {Ease::OutCubic, "OutCubic", [](float t) { return 1 - std::pow(1 - t, 3.f); }},
      {Ease::InOutCubic, "InOutCubic",
       [](float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }},
      {Ease::InSine, "InSine", [&](float t) { return 1 - std::cos(t * pi / 2); }},
      {Ease::OutSine, "OutSine", [&](float t) { return std::sin(t * pi / 2); }},
      {Ease::InOutSine, "InOutSine", [&](float t) { return -(std::cos(pi * t) - 1) / 2; }},
      {Ease::InBack, "InBack", [&](float t) { return c3 * t * t * t - c1 * t * t; }},
      {Ease::OutBack, "OutBack", [&](float t) { return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f); }},
      {Ease::InOutBack, "InOutBack",
       [&](float t) {
         // Both halves give 0.5 at t = 0.5, so the curve has no jump where the branch changes.
         return t < 0.5f ? std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2) / 2
                         : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
       }},
      {Ease::OutBounce, "OutBounce", OutBounce},
      {Ease::InBounce, "InBounce", [](float t) { return 1 - OutBounce(1 - t); }},
      {Ease::InOutBounce, "InOutBounce",
       [](float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
      {Ease::InElastic, "InElastic",
       [&](float t) { return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4); }},
      {Ease::OutElastic, "OutElastic",
       [&](float t) { return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1; }},
  };
  // After 0.5 s these durations are a quarter, half and four fifths of the way through.
  const std::vector<float> durations = {2.f, 1.f, 0.625f};

  for (const EaseCase& c : cases) {
    // A start away from zero catches curves that are only right from 0.
    std::vector<float> values(durations.size(), 0.f);
    std::vector<TweenHandle> tweens;
    for (size_t i = 0; i < durations.size(); ++i) {
      // The index is captured by value because the loop variable changes, while the vector is
      // captured by reference and written in later frames.
      tweens.push_back(Tween::Value(10.f, 20.f, durations[i], c.ease, [&values, i](float v) { values[i] = v; }));
    }
    // 25 frames of 0.02 s make the 0.5 s on which t is based below.
    engine.RunFrames(25);
    for (size_t i = 0; i < durations.size(); ++i) {
      float t = 0.5f / durations[i];
      EXPECT_NEAR(values[i], 10.f + 10.f * c.closedForm(t), 2e-4f) << c.name << " at " << t;
      // The shortest tween lasts 0.625 s, so all three are still running here. Without the cancel
      // they would write into a vector that dies with this pass of the loop.
      tweens[i].Cancel();
    }
  }
}

TEST_F(TweenTest, ZeroTimeScaleFreezesScaledTweensButNotUnscaledOnes) {
  GameObject& scaled = Make("scaled");
  GameObject& unscaled = Make("unscaled");
  bool unscaledDone = false;
  Tween::MoveY(scaled, 10.f, 0.2f);
  Tween::MoveY(unscaled, 10.f, 0.2f).SetIgnoreTimeScale(true).OnComplete([&] { unscaledDone = true; });
  // Set after both tweens were started, so the scale has to be read while they run and not when
  // they are created.
  Time::SetTimeScale(0.f);

  // 20 frames are 0.4 s of unscaled time, twice the duration: enough for the unscaled tween to
  // finish.
  engine.RunFrames(20);
  EXPECT_EQ(scaled.transform().position().y, 0.f);
  EXPECT_EQ(unscaled.transform().position().y, 10.f);
  EXPECT_TRUE(unscaledDone);

  Time::SetTimeScale(1.f);
  // Exactly the full 0.2 s, since the frozen tween has used up none of its duration.
  engine.RunFrames(10);
  EXPECT_EQ(scaled.transform().position().y, 10.f);
}

TEST_F(TweenTest, CancelStopsEveryTweenOnTheObjectWithoutCompleting) {
  GameObject& panel = Make("panel");
  GameObject& other = Make("other");
  int completions = 0;
  Tween::Scale(panel, Vector3(0.f), 0.4f).OnComplete([&] { ++completions; });
  Tween::Move(panel, Vector3(0.f, -420.f, 0.f), 0.3f).OnComplete([&] { ++completions; });
  // Passing the object ties a plain value tween to it, so that cancelling by object reaches this
  // one too.
  Tween::Value(panel, 0.f, 1.f, 0.4f, Ease::Linear, [](float) {}).OnComplete([&] { ++completions; });
  Tween::Scale(other, Vector3(2.f), 0.1f);
  // 0.1 s ends the tween on the other object, while the three on the panel are still under way.
  engine.RunFrames(5);
  Vector3 scaleAtCancel = panel.transform().localScale();

  Tween::Cancel(panel);
  EXPECT_FALSE(Tween::IsTweening(panel));
  // 0.6 s is longer than any of the cancelled tweens, so a survivor would have moved the panel or
  // completed by now.
  engine.RunFrames(30);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(panel.transform().localScale(), scaleAtCancel);
  EXPECT_EQ(other.transform().localScale(), Vector3(2.f));
}

TEST_F(TweenTest, PausedTweensHoldUntilResumed) {
  GameObject& bar = Make("bar");
  TweenHandle move = Tween::MoveLocal(bar, Vector3(4.f, 0.f, 0.f), 0.2f);
  engine.RunFrames(5);
  float held = bar.transform().localPosition().x;

  Tween::Pause(bar);
  // Twice the tween's whole duration, yet a paused tween keeps its place and still counts as
  // running.
  engine.RunFrames(20);
  EXPECT_EQ(bar.transform().localPosition().x, held);
  EXPECT_TRUE(move.isRunning());

  Tween::Resume(bar);
  // The 5 frames before the pause and these 5 make up the 0.2 s.
  engine.RunFrames(5);
  EXPECT_EQ(bar.transform().localPosition().x, 4.f);
  EXPECT_FALSE(move.isRunning());
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  GameObject& car = Make("car");
  Tween::MoveY(car, 10.f, 0.2f).SetDelay(0.1f);
  // 0.08 s, one frame short of the delay's end.
  engine.RunFrames(4);
  EXPECT_EQ(car.transform().position().y, 0.f);
  car.transform().SetPosition(Vector3(0.f, 6.f, 0.f));

  // 0.14 s in all, so the tween is 0.04 s into its run. It goes from 6 to 10; with a start stored
  // at creation it would set out from 0.
  engine.RunFrames(3);
  EXPECT_GT(car.transform().position().y, 6.f);
  EXPECT_LT(car.transform().position().y, 10.f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  GameObject& row = Make("row");
  GameObject& owner = Make("owner");
  int calls = 0;
  TweenHandle scale = Tween::Scale(row, Vector3(0.f), 0.7f, Ease::InBack).OnComplete([&] { ++calls; });
  TweenHandle value = Tween::Value(owner, 0.f, 1.f, 0.7f, Ease::Linear, [&](float) { ++calls; });
  engine.Frame();
  Destroy(row);
  Destroy(owner);
  engine.Frame();  // removed at the end of this frame
  // The value tween has already called its setter while the owner was alive; from here on a single
  // call is a failure.
  calls = 0;

  // 0.8 s, past the 0.7 s at which both tweens would have completed.
  engine.RunFrames(40);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(scale.isRunning());
  EXPECT_FALSE(value.isRunning());
  // Handles of ended tweens stay harmless.
  scale.OnComplete([&] { ++calls; }).SetDelay(1.f).Cancel();
  engine.Frame();
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CompletionMayChainTweensAndCancelOthers) {
  GameObject& button = Make("button");
  GameObject& shine = Make("shine");
  std::vector<std::string> journal;
  Tween::Scale(shine, Vector3(3.f), 1.f).OnComplete([&] { journal.push_back("shine"); });
  Tween::Scale(button, Vector3(1.1f), 0.1f, Ease::OutQuad).OnComplete([&] {
    journal.push_back("up");
    Tween::Cancel(shine);
    // Cancels the object whose completion is being run right now. The tween started on the next
    // line must not be caught by it.
    Tween::Cancel(button);
    Tween::Scale(button, Vector3(1.f), 0.1f, Ease::OutQuad).OnComplete([&] { journal.push_back("down"); });
  });

  engine.RunFrames(5);
  // Still exactly the end of the first tween: the chained one exists but does not advance in the
  // frame that created it.
  EXPECT_EQ(button.transform().localScale(), Vector3(1.1f));
  EXPECT_TRUE(Tween::IsTweening(button));
  EXPECT_FALSE(Tween::IsTweening(shine));

  engine.RunFrames(5);
  EXPECT_EQ(button.transform().localScale(), Vector3(1.f));
  EXPECT_EQ(journal, (std::vector<std::string>{"up", "down"}));
}

}  // namespace
