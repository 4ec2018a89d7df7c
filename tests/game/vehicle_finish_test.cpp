// The finish: the order cars are reported in, the jump off the end of the slide, the skid into the goal
// pool, and the position labels shown after a landing.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/finish_point_checker.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

// Brings cars to the finish and follows what happens next. A finish starts with a direct PlayEnd
// call, a path position close to the end, or the finish trigger; each leads to one entry in the
// static list of finished cars. Then the car jumps, skids once it touches the pool or a time-out
// runs out, makes a quarter turn and reports to the race UI. The fixture links the UI to the
// finish checker before any car is spawned. The label tests call the landing animation directly
// and need no finish.
class FinishTest : public VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    GameObject& race = engine::CreateGameObject("Race");
    ui = &race.AddComponent<InGameUI>();
    checker = &engine::CreateGameObject("Finish").AddComponent<FinishPointChecker>();
    ui->finishPointChecker = checker;
  }
  Movements& Car(const engine::Template& car, const Vector3& at) { return *Spawn(car, at).GetComponent<Movements>(); }
  // Reduces the shared list to plain pointers, so that one comparison checks both the order and
  // the absence of duplicates.
  std::vector<const Movements*> Order() const {
    std::vector<const Movements*> order;
    for (const auto& car : FinishPointChecker::leaderBoardCars) order.push_back(car.get());
    return order;
  }

  InGameUI* ui = nullptr;
  FinishPointChecker* checker = nullptr;
};

TEST_F(FinishTest, EachCarIsReportedOnceInTheOrderItFinished) {
  FlatSlide(100);
  Movements& ai = Car(*cars.ai[0], {1.5f, 0.5f, 5.f});
  Movements& player = Car(*cars.players[0], {-1.5f, 0.5f, 5.f});
  StartRace(player);
  ai.PlayEnd();
  // A computer car's finish must not count as the player's.
  EXPECT_FALSE(checker->isPlayerAdded);
  player.PlayEnd();
  // Both cars finish a second time, and neither may be appended again.
  ai.PlayEnd();
  player.PlayEnd();
  EXPECT_EQ(Order(), (std::vector<const Movements*>{&ai, &player}));
  EXPECT_TRUE(checker->isPlayerAdded);
  EXPECT_TRUE(ui->gameEnded);
  for (const Movements* car : {&ai, &player}) {
    EXPECT_TRUE(car->finished);
    EXPECT_TRUE(car->playEnd);
    EXPECT_FALSE(car->onPath);
    EXPECT_FALSE(car->carController->enabled());
  }
}

// The race is started with the second car and its position is also set first, yet the list has to
// follow the order in which the cars are stepped, which here is the order of spawning.
TEST_F(FinishTest, TwoCarsReachingTheEndInOneStepAreAppendedInStepOrder) {
  FlatSlide(100);
  Movements& first = Car(*cars.players[0], {-1.5f, 0.5f, 5.f});
  Movements& second = Car(*cars.players[1], {1.5f, 0.5f, 5.f});
  StartRace(second);
  // Two units short of the end is close enough for both cars to finish within the single frame
  // below.
  for (Movements* car : {&second, &first}) car->currentPathPosition = car->totalPathLength - 2.f;
  engine.Frame();
  EXPECT_EQ(Order(), (std::vector<const Movements*>{&first, &second}));
}

// Two conditions have to hold together, the tag on the volume and pointReached on the car. The
// handler is called directly, so no physics contact is involved.
TEST_F(FinishTest, TheFinishTriggerEndsTheRaceOnlyOnceTheLastPointsAreReached) {
  FlatSlide(100);
  Movements& car = Car(*cars.players[0], {0.f, 0.5f, 5.f});
  GameObject& trigger = engine::CreateGameObject("FinishTrigger");
  trigger.SetTag(std::string(GameTags::FinishTrigger));
  engine::Collider& volume = trigger.AddComponent<engine::BoxCollider>();
  GameObject& other = engine::CreateGameObject("Other");
  engine::Collider& untagged = other.AddComponent<engine::BoxCollider>();
  car.OnTriggerEnter(volume);
  EXPECT_FALSE(car.playEnd);
  // From here the untagged volume is tried first, which shows that the flag alone does not end the
  // race.
  car.pointReached = true;
  car.OnTriggerEnter(untagged);
  EXPECT_FALSE(car.playEnd);
  car.OnTriggerEnter(volume);
  EXPECT_TRUE(car.playEnd);
}

// A player car near the end of a flat slide, with or without its drive controller.
class FinishJumpTest : public FinishTest {
 protected:
  Movements& CarNearTheEnd(bool driven, bool computer = false) {
    FlatSlide(20);
    Movements& car = Car(computer ? *cars.ai[0] : *cars.players[0], {0.f, 0.5f, 8.f});
    if (!driven) {
      // The controller is disabled and also unlinked, so the car cannot reach it through its own
      // field either.
      car.carController->SetEnabled(false);
      car.carController = nullptr;
    }
    StartRace(car);
    body = car.carRigidbody;
    return car;
  }
  // Set by CarNearTheEnd, so it is null until that has been called.
  engine::Rigidbody* body = nullptr;
};

// Rising 5 units takes t = sqrt(2 x 5 / g), and the launch speed is g x t. With g = 9.81 that is
// about 1.01 s and 9.9 units a second. The expected values are worked out from the world's
// gravity, so they follow a change to it.
TEST_F(FinishJumpTest, TheJumpPeaksFiveUnitsUpUnderTheWorldsGravity) {
  // Stops here if gravity does not point down, because the square root below needs a positive g.
  ASSERT_LT(engine::Physics::gravity().y, 0.f);
  Movements& car = CarNearTheEnd(false);
  const float startHeight = body->position().y;
  car.PlayEnd();
  const float g = -engine::Physics::gravity().y;
  const float rise = std::sqrt(10.f / g);
  // The player's car waits 0.15 s for its jump sound; the jump starts after that frame's physics step.
  ASSERT_TRUE(engine.RunUntil([this] { return body->velocity().y > 1.f; }, kFramesPerSecond / 2));
  EXPECT_GE(engine::Time::time(), 0.15f);
  EXPECT_NEAR(body->velocity().y, g * rise, 0.01f);
  const float forward = engine::Vector::Dot(body->velocity(), car.transform().forward());
  // The flight up and back down lasts 2 x rise, and the jump may cover between 20 and 30 units in
  // that time. With g = 9.81 the forward speed lies between about 9.9 and 14.9.
  EXPECT_GE(forward, 20.f / (2.f * rise) - 0.05f);
  EXPECT_LE(forward, 30.f / (2.f * rise) + 0.05f);
  float peak = startHeight;
  // One second of frames reaches roughly the top of the arc; the tolerance below takes up the
  // small remainder and the stepping error.
  for (int frame = 0; frame < kFramesPerSecond; ++frame) {
    engine.Frame();
    peak = std::max(peak, body->position().y);
  }
  EXPECT_NEAR(peak - startHeight, 5.f, 0.25f);
}

TEST_F(FinishJumpTest, WithoutThePoolTheSkidStartsAfterThreeSecondsAndTheCarTurnsAndReports) {
  Movements& car = CarNearTheEnd(true);
  // Read before the finish starts, since the turn is measured against this heading.
  const float yaw = car.transform().eulerAngles().y;
  car.PlayEnd();
  RunSeconds(3.f);
  EXPECT_FALSE(car.startSkiding);
  RunSeconds(0.3f);
  EXPECT_TRUE(car.startSkiding);
  RunSeconds(0.2f);
  EXPECT_FALSE(car.enabled());
  EXPECT_TRUE(car.player->isPooled);
  EXPECT_TRUE(ui->invokeLevelComplete);
  // The turn ends a quarter round; the skidding wheels' grip may swing the car a few degrees after it.
  const float turned = std::fmod(car.transform().eulerAngles().y - yaw + 360.f, 360.f);
  // Adding 360 before the remainder keeps the angle from going negative: a turn of -90 becomes
  // 270. A quarter turn to either side is therefore accepted.
  EXPECT_NEAR(std::min(std::abs(turned - 90.f), std::abs(turned - 270.f)), 0.f, 10.f);
  RunSeconds(2.f);
  EXPECT_FALSE(car.startSkiding);
}

TEST_F(FinishJumpTest, TouchingTheGoalPoolStartsTheSkidAtOnce) {
  // A computer car: the player's own contact handler reports the pool first and disables the component.
  Movements& car = CarNearTheEnd(true, true);
  // The pool's rim rises across the car's flight, so that the body, not only the wheels, touches it.
  GameObject& pool = engine::CreateGameObject("Pool");
  pool.SetTag(std::string(GameTags::Pool));
  pool.AddComponent<engine::BoxCollider>().SetSize({kSlideWidth, 8.f, 2.f});
  // The box is 8 high and 2 deep, so it stands from the ground up to y = 8 between z = 14 and 16,
  // ahead of the car's start at z = 8.
  pool.transform().SetPosition({0.f, 4.f, 15.f});
  car.PlayEnd();
  // Without the contact the skid would wait for the 3 s time-out.
  EXPECT_TRUE(engine.RunUntil([&car] { return car.startSkiding; }, static_cast<int>(2.5f * kFramesPerSecond)));
  EXPECT_TRUE(car.landingOnGround);
}

class PositionLabelTest : public FinishTest {
 protected:
  void SetUp() override {
    FinishTest::SetUp();
    // The one label that is read: it holds the current place as text. The other four are written
    // by the animation.
    ui->positionText2 = &Label("Position");
    ui->lastPosition = &Label("Last");
    ui->lastPositionSufix = &Label("LastSuffix");
    ui->currentPosition = &Label("Current");
    ui->currentPositionSufix = &Label("CurrentSuffix");
    // Hidden at first, so that the first case shows the animation switching it on.
    ui->currentPosition->gameObject().SetActive(false);
    FlatSlide(20);
    car = &Car(*cars.players[0], {0.f, 0.5f, 1.f});
  }
  static engine::Text& Label(const std::string& name) {
    return engine::CreateGameObject(name).AddComponent<engine::Text>();
  }
  Movements* car = nullptr;
};

TEST_F(PositionLabelTest, TheLandingLabelsCompareThePlaceWithTheOneAtTakeOff) {
  struct Case {
    int takeOff;
    const char* now;
    engine::Color color;
    const char* lastText;
    const char* lastSuffix;
    const char* currentSuffix;
    int positionIntAfter;
  };
  // A larger number is a worse place: 9 to 10 is red, 3 to 1 is green, and an unchanged place is
  // white.
  const std::vector<Case> cases{
      {9, "10", engine::Color::red, "9", "th", "th", 9},
      {3, "1", engine::Color::green, "3", "rd", "st", 3},
      {2, "2", engine::Color::white, "2", "nd", "nd", 2},
      // No take-off yet: the landing place is the one compared with.
      {0, "4", engine::Color::white, "0", "th", "th", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    ui->positionInt = c.takeOff;
    ui->positionText2->text = c.now;
    car->PositionTextAnimation();
    // With no take-off the label still shows 0, although positionInt ends at 4: the text is taken
    // from the old value, the colour from the place that replaced it.
    EXPECT_EQ(ui->lastPosition->text, c.lastText);
    EXPECT_EQ(ui->lastPositionSufix->text, c.lastSuffix);
    EXPECT_EQ(ui->currentPosition->text, c.now);
    EXPECT_EQ(ui->currentPositionSufix->text, c.currentSuffix);
    EXPECT_TRUE(ui->currentPosition->gameObject().activeSelf());
    EXPECT_EQ(car->currentPos, std::stoi(c.now));
    EXPECT_EQ(ui->positionInt, c.positionIntAfter);
    EXPECT_EQ(ui->currentPosition->color, c.color);
    EXPECT_EQ(ui->currentPositionSufix->color, c.color);
  }
}

// The last digit decides, as in 21 and 22, except that 11, 12 and 13 take "th". Zero takes "th" as
// well.
TEST(OrdinalSuffixTest, EnglishOrdinals) {
  const std::vector<std::pair<int, std::string>> cases{{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"},
                                                       {12, "th"}, {13, "th"}, {21, "st"}, {22, "nd"}, {0, "th"}};
  for (const auto& [position, suffix] : cases) EXPECT_EQ(Movements::OrdinalSuffix(position), suffix) << position;
}

}  // namespace
}  // namespace game::vehicle_test
