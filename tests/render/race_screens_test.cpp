// The race as a person sees it: the first level built by the gameplay scene, drawn through its own race
// camera, with every tap given as a touch on the widget the picture shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/analytics/analytics.h"
#include "game/race_ui/countdown_controller.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/movements.h"
#include "sdk/analytics/event_log.h"
#include "sdk/analytics/event_summary.h"
#include "tests/render/race_screen_fixture.h"

namespace engine::render_test {
namespace {

// The window's way in: the splash scene loads the garage, whose play button loads the race.
TEST_F(RaceScreensTest, FromTheSplashThePlayButtonOfTheGarageLeadsToTheWaitingRace) {
  engine_.scenes().LoadScene("Splash");
  ASSERT_TRUE(engine_.RunUntil([] { return SceneManager::GetActiveScene().name() == "Garage"; }, 500));
  engine_.Frame();
  const engine::Button* play = nullptr;
  for (const auto& object : SceneManager::GetActiveScene().objects()) {
    if (object->name() == "tapToContinue") play = object->GetComponent<engine::Button>();
  }
  ASSERT_TRUE(play);
  EXPECT_GT(ShareIn(Capture(), *play), 0.5f);

  const auto earlier = game::TobogganGenerator::TotalPath;
  Tap(*play);
  WaitForTheRace(earlier);
  RunSeconds(1.f);
  const Picture picture = Capture();
  EXPECT_GT(ShareIn(picture, *ui()->startButton.get()), 0.5f);
  EXPECT_TRUE(CarBodyDrawn(picture, 0.02f));

  // The splash scene's analytics wrapper lives on into the race and reports the level's start.
  EXPECT_TRUE(game::Analytics::Instance());
  std::ifstream log(sdk::EventLog::FileIn(eventDir_.path()));
  sdk::EventSummary events = sdk::SummariseEvents(log);
  EXPECT_EQ(events.counts["progression:Start:Episode1:level1"], 1u);
  EXPECT_EQ(events.counts["Level:Start:Episode1:Level1"], 1u);
}

TEST_F(RaceScreensTest, BeforeTheTapTheCameraCirclesTheWaitingCarAboveTheSlide) {
  BuildFirstLevel();
  const Camera* camera = Camera::FindMain(engine_.scenes());
  ASSERT_TRUE(camera);
  const Vector3 early = camera->transform().position();
  RunSeconds(0.5f);
  EXPECT_GT(Vector::Distance(camera->transform().position(), early), 1.f) << "the camera stands still";

  const Picture picture = Capture();
  EXPECT_FALSE(game::Movements::Moving);
  EXPECT_TRUE(CarBodyDrawn(picture, 0.02f));
  EXPECT_GE(SlideShareAlongPath(picture, 0.02f), 0.6f);
  EXPECT_GT(ShareIn(picture, *ui()->startButton.get()), 0.5f);
}

TEST_F(RaceScreensTest, AfterTheStartTapTheCarIsSeenFromBehindRacingDownTheSlide) {
  BuildFirstLevel();
  const engine::Button& start = *ui()->startButton.get();
  TapStart();
  RunSeconds(4.f);

  const Picture picture = Capture();
  EXPECT_FALSE(Shown(&start.gameObject()));
  EXPECT_LT(ShareIn(picture, start), 0.05f);
  const Camera* camera = Camera::FindMain(engine_.scenes());
  const game::Movements* player = PlayerCar();
  ASSERT_TRUE(camera && player);
  // Behind: the car is ahead of the camera along the path's direction.
  const size_t at = static_cast<size_t>(player->actualWaypoint);
  const Vector3 along = path()[std::min(at + 1, path().size() - 1)] - path()[at];
  EXPECT_GT(Vector::Dot(player->transform().position() - camera->transform().position(), along), 0.f);
  // The speed blur smears colours a little away from the picture's centre.
  EXPECT_TRUE(CarBodyDrawn(picture, 0.06f));
  EXPECT_GE(SlideShareAlongPath(picture, 0.06f), 0.5f);
}

// Nothing of the car itself, nor the slide it drives on, counts as a wall that pulls the camera in to
// 3 behind at the car's height: it stays about 5 behind and 2 above, a little further while it catches up.
TEST_F(RaceScreensTest, OnTheSlideTheCameraKeepsItsDistanceBehindAndAboveTheCar) {
  BuildFirstLevel();
  TapStart();
  // The camera comes down from where the orbit left it.
  RunSeconds(1.f);
  const Camera* camera = Camera::FindMain(engine_.scenes());
  const game::Movements* player = PlayerCar();
  ASSERT_TRUE(camera && player);
  int samples = 0;
  const double until = engine_.clock().time + 4.0;
  while (engine_.clock().time < until) {
    engine_.Frame();
    if (!player->onPath) continue;
    ++samples;
    const Vector3 offset = camera->transform().position() - player->transform().position();
    ASSERT_GE(Vector::Magnitude(offset), 4.5f) << "at " << engine_.clock().time << " s";
    ASSERT_GE(offset.y, 1.2f) << "at " << engine_.clock().time << " s";
  }
  EXPECT_GT(samples, 100);
}

TEST_F(RaceScreensTest, TheCompletionPanelComesUpOverTheDimmedRaceAndNextReturnsToTheGarage) {
  BuildFirstLevel();
  TapStart();
  // A spell of racing before the finish.
  RunSeconds(2.f);
  ui()->Complete();
  RunSeconds(3.f);
  ASSERT_TRUE(Shown(ui()->LevelComplete.get()));

  const Picture picture = Capture();
  GameObject& panel = *ui()->LevelComplete.get();
  const engine::Button* next = nullptr;
  for (Transform* child : panel.transform().children()) {
    if (child->gameObject().name() == "Next") next = child->gameObject().GetComponent<engine::Button>();
  }
  ASSERT_TRUE(next);
  EXPECT_GT(ShareIn(picture, *next), 0.5f);
  EXPECT_GT(ShareIn(picture, *ui()->completeDoubleRewardButton.get()), 0.5f);
  // The reward's digits.
  EXPECT_GT(PixelsIn(picture, *ui()->completeRewardText.get(), 0.1f).first, 40);
  // The panel's shade lets at most 40 % of the race through at the corners.
  for (const auto& [x, y] :
       {std::pair{2, 2}, {kPictureWidth - 3, 2}, {2, kPictureHeight - 3}, {kPictureWidth - 3, kPictureHeight - 3}}) {
    EXPECT_LE(picture.At(x, y).Brightest(), 105) << x << "," << y;
  }

  Tap(*next);
  ASSERT_TRUE(engine_.RunUntil([] { return SceneManager::GetActiveScene().name() == "Garage"; }, 400));
  RunSeconds(0.5f);
  const Picture garage = Capture();
  int playButtons = 0;
  for (const auto& object : SceneManager::GetActiveScene().objects()) {
    if (object->name() != "tapToContinue") continue;
    ++playButtons;
    EXPECT_GT(ShareIn(garage, *object->GetComponent<engine::Button>()), 0.5f);
  }
  EXPECT_EQ(playButtons, 1);
}

// The start countdown may still be counting when a result panel comes up: its digit stays under the
// panel's shade, which lets 40 % of what lies beneath through.
TEST_F(RaceScreensTest, ACountdownDigitStaysUnderTheResultPanel) {
  BuildFirstLevel();
  TapStart();
  ui()->Complete();
  // Past the countdown's own last digit, so that only the test shows and hides it.
  RunSeconds(3.f);
  GameObject* panel = ui()->LevelComplete.get();
  ASSERT_TRUE(Shown(panel));
  const GameObject* canvas = ui()->countDownCanvas.get();
  const auto* counter = canvas ? canvas->GetComponent<game::CountdownController>() : nullptr;
  ASSERT_TRUE(counter && counter->countdownText);
  engine::Text& digit = *counter->countdownText.get();
  ASSERT_FALSE(Shown(&digit.gameObject()));
  digit.text = "3";

  // The pixels of the digit's area that showing it changes in some channel by more than `by`; no frame
  // runs between the two pictures, so nothing else changes.
  const auto changedByDigit = [&](int by) {
    digit.gameObject().SetActive(true);
    const Picture with = Capture();
    digit.gameObject().SetActive(false);
    const Picture without = Capture();
    const Rect area = digit.GetComponent<RectTransform>()->screenRect();
    const int x0 = std::max(0, static_cast<int>(area.x));
    const int x1 = std::min(kPictureWidth, static_cast<int>(area.x + area.width));
    const int y0 = std::max(0, static_cast<int>(area.y));
    const int y1 = std::min(kPictureHeight, static_cast<int>(area.y + area.height));
    int changed = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb a = with.At(x, y), b = without.At(x, y);
        changed += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > by ? 1 : 0;
      }
    }
    return changed;
  };
  // A white digit under the shade changes no channel by more than 40 % of full scale.
  const int shadeLetsThrough = 255 * 2 / 5 + 8;
  EXPECT_GT(changedByDigit(10), 40) << "the digit is not drawn";
  EXPECT_EQ(changedByDigit(shadeLetsThrough), 0) << "the digit is drawn over the panel";
  // Without the panel the same measure sees the digit, so the one above can fail.
  panel->SetActive(false);
  EXPECT_GT(changedByDigit(shadeLetsThrough), 40);
}

TEST_F(RaceScreensTest, TheCrashPanelShowsItsHomeButtonWhichReturnsToTheGarage) {
  BuildFirstLevel();
  TapStart();
  RunSeconds(2.f);
  ui()->End(1.f);
  RunSeconds(1.5f);
  ASSERT_TRUE(Shown(ui()->LevelFail.get()));
  const engine::Button& home = *ui()->restartButton.get();
  ASSERT_TRUE(Shown(&home.gameObject()));

  const Picture picture = Capture();
  EXPECT_GT(ShareIn(picture, home), 0.5f);
  EXPECT_GT(ShareIn(picture, *ui()->onRestart.get()), 0.5f);
  Tap(home);
  EXPECT_TRUE(engine_.RunUntil([] { return SceneManager::GetActiveScene().name() == "Garage"; }, 400));
}

// The mouse, held and dragged, steers as a finger does; dragged hard, it throws the car off the slide.
TEST_F(RaceScreensTest, AHardMouseDragThrowsTheCarOffAndItGlidesOnItsWings) {
  BuildFirstLevel();
  TapStart();
  // A car may only be thrown off after a short spell on the slide.
  RunSeconds(3.f);
  game::Movements& car = *PlayerCar();
  ASSERT_TRUE(car.carWings);
  const Vector2 centre{kPictureWidth * 0.5f, kPictureHeight * 0.5f};
  input_->Push(InputEvent::Down(centre, kMouseLeftPointer));
  engine_.Frame();
  for (int step = 1; step <= 12; ++step) {
    input_->Push(InputEvent::Move(centre + Vector2{25.f * static_cast<float>(step), 0.f}, kMouseLeftPointer));
    engine_.Frame();
  }
  input_->Push(InputEvent::Up(centre + Vector2{300.f, 0.f}, kMouseLeftPointer));
  ASSERT_TRUE(engine_.RunUntil([&] { return car.CarStartedFlying() && car.carWings->activeInHierarchy(); }, 150));
  RunSeconds(0.3f);

  const Picture picture = Capture();
  const Camera* camera = Camera::FindMain(engine_.scenes());
  ASSERT_TRUE(camera);
  const MeshRenderer* model = car.carWings->GetComponentInChildren<MeshRenderer>();
  ASSERT_TRUE(model);
  const Color wings = model->color;
  int white = 0;
  const Rect rect = OnScreen(*camera, car.gameObject());
  for (int y = std::max(0, static_cast<int>(rect.y));
       y < std::min(kPictureHeight, static_cast<int>(rect.y + rect.height)); ++y) {
    for (int x = std::max(0, static_cast<int>(rect.x));
         x < std::min(kPictureWidth, static_cast<int>(rect.x + rect.width)); ++x) {
      white += LitAs(picture.At(x, y), wings, renderer().settings(), 0.06f) ? 1 : 0;
    }
  }
  EXPECT_GT(white, 50);
  EXPECT_TRUE(CarBodyDrawn(picture, 0.06f));
}

// The window hands its new size to Screen; the canvases lay out on it and the taps land where they are drawn.
TEST_F(RaceScreensTest, TheStartButtonIsDrawnAndTappedWhereAResizedPictureLaysItOut) {
  BuildFirstLevel();
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1280, 720}, Size{480, 270}, Size{400, 720}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    Screen::SetResolution(size.width, size.height);
    engine_.Frame();
    const Picture picture = Capture();
    EXPECT_GT(ShareIn(picture, *ui()->startButton.get()), 0.5f);
    const Rect area = ui()->startButton->GetComponent<RectTransform>()->screenRect();
    EXPECT_LE(area.x + area.width, static_cast<float>(size.width) + 0.5f);
  }
  TapStart();
}

}  // namespace
}  // namespace engine::render_test
