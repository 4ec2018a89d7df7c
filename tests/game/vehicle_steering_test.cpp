// Steering: the drag becomes the player's sideways offset and steering value; a computer car's steering
// value becomes its offset.
#include "engine/input/scripted_input_source.h"
#include "engine/physics/rigidbody.h"
#include "game/ai/ai_car_controller.h"
#include "vehicle_scene.h"

namespace game::vehicle_test {
namespace {

using engine::InputEvent;
using engine::Vector2;

class SteeringTest : public VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    input = std::make_shared<engine::ScriptedInputSource>();
    engine.input().SetSource(input);
    engine::CreateGameObject("InputManager").AddComponent<InputManager>();
    FlatSlide(300);
    GameObject& object = Spawn(*cars.players[0], {0.f, 0.5f, 0.3f});
    car = object.GetComponent<Movements>();
    player = object.GetComponent<Player>();
    StartRace(*car);
  }

  // Holds a finger down and moves it `pixelsPerFrame` to the right every frame for `seconds`.
  void Drag(float pixelsPerFrame, float seconds) {
    input->Push(InputEvent::Down(finger));
    engine.Frame();
    for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
      finger.x += pixelsPerFrame;
      input->Push(InputEvent::Move(finger));
      engine.Frame();
    }
  }
  void Release() {
    input->Push(InputEvent::Up(finger));
    engine.Frame();
  }

  std::shared_ptr<engine::ScriptedInputSource> input;
  Vector2 finger{400.f, 300.f};
  Movements* car = nullptr;
  Player* player = nullptr;
};

TEST_F(SteeringTest, ALongDragStopsAtTheLargestOffsetAndReleaseCentresAtOneUnitASecond) {
  Drag(30.f, 1.f);
  EXPECT_NEAR(engine::Vector::Magnitude(car->lateralDeviation), 2.f, 1e-5f);
  EXPECT_GT(car->lateralDeviation.x, 0.f);
  Drag(30.f, 0.5f);
  EXPECT_NEAR(engine::Vector::Magnitude(car->lateralDeviation), 2.f, 1e-5f);
  Release();
  RunSeconds(1.f);
  EXPECT_NEAR(engine::Vector::Magnitude(car->lateralDeviation), 2.f - 1.02f, 0.03f);
  RunSeconds(1.1f);
  EXPECT_EQ(car->lateralDeviation, engine::Vec3::zero);
}

TEST_F(SteeringTest, DraggingToTheEdgeCarriesTheCarTwoUnitsAside) {
  Drag(30.f, 2.f);
  const Vector3 position = car->GetComponent<engine::Rigidbody>()->position();
  EXPECT_NEAR(position.x, 2.f, 0.3f);
  EXPECT_LT(std::abs(position.x), kSlideWidth / 2.f);
}

// At a desk: a held key drags its way by a steady pixel a frame, both ways cancel out.
TEST_F(SteeringTest, HeldKeysSteerAsASteadyDragDoes) {
  using engine::KeyCode;
  struct Case {
    std::vector<KeyCode> keys;
    float side;
  };
  const float perFrame = InputManager::kKeyDragPixels * car->lateralSpeed / kFramesPerSecond;
  for (const Case& c : std::vector<Case>{{{KeyCode::RightArrow}, 1.f},
                                         {{KeyCode::D}, 1.f},
                                         {{KeyCode::LeftArrow}, -1.f},
                                         {{KeyCode::A}, -1.f},
                                         {{KeyCode::LeftArrow, KeyCode::D}, 0.f}}) {
    SCOPED_TRACE(c.side);
    for (KeyCode key : c.keys) input->Push(InputEvent::KeyPress(key));
    for (int frame = 0; frame < 3; ++frame) engine.Frame();
    EXPECT_NEAR(car->lateralDeviation.x, c.side * 3.f * perFrame, 1e-4f);
    if (c.side != 0.f) {
      EXPECT_GT(player->deviation * c.side, 0.f);
    } else {
      EXPECT_NEAR(player->deviation, 0.f, 1e-3f);
    }
    for (KeyCode key : c.keys) input->Push(InputEvent::KeyRelease(key));
    RunSeconds(1.f);
    EXPECT_EQ(car->lateralDeviation, engine::Vec3::zero) << "released keys let the car centre";
  }
}

TEST_F(SteeringTest, AKeyHeldAsLongAsAHardDragThrowsTheCarOff) {
  RunSeconds(3.f);
  input->Push(InputEvent::KeyPress(engine::KeyCode::A));
  EXPECT_TRUE(engine.RunUntil([this] { return !car->onPath; }, kFramesPerSecond));
  EXPECT_LT(car->lateralDeviation.x, 0.f);
}

TEST_F(SteeringTest, WithoutAuthorisationTheDragLeavesTheSteeringValueButReleaseDecays) {
  for (const bool authorised : {true, false}) {
    SCOPED_TRACE(authorised ? "authorised" : "blocked");
    player->deviation = 0.4f;
    car->deviationModifAuthorization = authorised;
    Drag(20.f, 0.2f);
    // 200 pixels x sensitivity 0.5 x drag control 0.02 takes the value to its end.
    EXPECT_FLOAT_EQ(player->deviation, authorised ? 1.f : 0.4f);
    Release();
    RunSeconds(1.f);
    EXPECT_LT(std::abs(player->deviation), 0.01f);
    EXPECT_EQ(car->deviation, player->deviation);
  }
}

TEST_F(SteeringTest, TutorialsHearTheSteeringTargetOfEveryTouchedFrame) {
  std::vector<std::pair<float, bool>> heard;
  const engine::ListenerId id =
      Player::onGameTutorial.AddListener([&heard](float target, bool flying) { heard.emplace_back(target, flying); });
  Drag(5.f, 0.2f);
  Release();
  Player::onGameTutorial.RemoveListener(id);
  // The finger-down frame, ten moving frames and the lift frame, whose ending touch still counts.
  ASSERT_EQ(heard.size(), 12u);
  // 5 pixels x sensitivity 0.5 x drag control 0.02 per frame, on the slide.
  EXPECT_FLOAT_EQ(heard.back().first, 0.5f);
  EXPECT_FALSE(heard.back().second);
}

// Stands in for the computer driver, which runs the path step of its car.
class PathStepper : public engine::Component {
 public:
  Movements* movements = nullptr;
  void FixedUpdate() override { movements->UpdateOnPathMovement(); }
};

class AISteeringTest : public VehicleScene {};

TEST_F(AISteeringTest, AComputerCarIsPulledBySteeringValueUnlessItHitACarButStillAdvances) {
  for (const bool hitByCar : {false, true}) {
    SCOPED_TRACE(hitByCar ? "hit by car" : "plain");
    FlatSlide(200);
    GameObject& object = Spawn(*cars.ai[0], {0.f, 0.5f, 0.3f});
    Movements& car = *object.GetComponent<Movements>();
    car.speed = 10.f;
    object.GetComponent<AICarController>()->SetEnabled(false);
    object.AddComponent<PathStepper>().movements = &car;
    StartRace(car);
    car.deviation = 0.5f;      // under the ejection threshold
    car.lateralSpeed = 100.f;  // a one-unit offset per step
    car.carHitByCar = hitByCar;
    RunSeconds(2.f);
    // One step's worth of the steering value, not accumulated.
    EXPECT_NEAR(engine::Vector::Magnitude(car.lateralDeviation), 1.f, 1e-5f);
    const Vector3 position = object.GetComponent<engine::Rigidbody>()->position();
    EXPECT_GT(car.actualWaypoint, 3);
    EXPECT_NEAR(position.x, hitByCar ? 0.f : 1.f, 0.05f);
    Movements::Moving = false;
    engine::Destroy(object);
    engine.Frame();
  }
}

}  // namespace
}  // namespace game::vehicle_test
