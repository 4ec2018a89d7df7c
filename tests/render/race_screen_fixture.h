#pragma once
// The gameplay scene in a hidden picture for the race screen tests: the first level built through the
// scenes the window registers, taps given as touches on the widgets as the picture lays them out, and
// what a frame shows where the race camera sees the cars, the slide and the widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/movements.h"
#include "scenes/game_content.h"
#include "scenes/game_render_settings.h"
#include "scenes/gameplay_scene.h"
#include "scenes/menu_scenes.h"
#include "sdk/analytics/analytics_service.h"
#include "support/device_state.h"
#include "testkit/temp_dir.h"
#include "tests/render/offscreen_fixture.h"

namespace engine::render_test {

inline bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

class RaceScreensTest : public OffscreenTest {
 protected:
  static constexpr int kPictureWidth = 640;
  static constexpr int kPictureHeight = 360;

  static void SetUpTestSuite() { content_ = std::make_unique<scenes::GameContent>(scenes::GameContent::Load()); }
  static void TearDownTestSuite() {
    content_.reset();
    Resources::Clear();
  }

  void SetUp() override {
    OffscreenTest::SetUp();
    if (IsSkipped()) return;
    renderer().settings() = scenes::GameRenderSettings();
    Screen::SetResolution(kPictureWidth, kPictureHeight);
    engine_.input().SetSource(input_);
    Random::InitState(1);
    // The splash scene starts the analytics wrapper; its events stay out of the user's data folder.
    sdk::AnalyticsService::Shared().Configure({.dataDir = eventDir_.path()});
    game::PlayerPref::SetLevelNumber(0);
    scenes::RegisterMenuScenes(engine_.scenes(), content_->levels, content_->shop);
    scenes::RegisterGameplayScenes(engine_.scenes(), *content_);
  }

  // The first level, built and showing its start button.
  void BuildFirstLevel() {
    const auto earlier = game::TobogganGenerator::TotalPath;
    engine_.scenes().LoadScene(scenes::kGameplaySceneNames[0]);
    WaitForTheRace(earlier);
  }

  // Until the slide builder has replaced `earlier` with the new race path and placed the player's car,
  // and the loading cover has lifted.
  void WaitForTheRace(const std::shared_ptr<const std::vector<Vector3>>& earlier) {
    ASSERT_TRUE(engine_.RunUntil(
        [&] {
          const game::HUD* hud = game::HUD::Instance;
          const bool covered = hud && hud->fakeOveraly && hud->fakeOveraly->activeInHierarchy();
          return game::TobogganGenerator::TotalPath != earlier && !path().empty() && PlayerCar() && ui() &&
                 ui()->startButton && ui()->startButton->gameObject().activeInHierarchy() && !covered;
        },
        200));
  }

  void RunSeconds(float seconds) {
    const double until = engine_.clock().time + seconds;
    while (engine_.clock().time < until) engine_.Frame();
  }

  // A finger down and up again on the middle of the widget, as the picture lays it out.
  void Tap(const Component& widget) {
    const Rect area = widget.GetComponent<RectTransform>()->screenRect();
    const Vector2 at{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    input_->Push(InputEvent::Down(at));
    engine_.Frame();
    input_->Push(InputEvent::Up(at));
    engine_.Frame();
  }

  // As a person does, a moment after the button shows.
  void TapStart() {
    RunSeconds(2.f);
    ASSERT_TRUE(ui()->startButton.get());
    Tap(*ui()->startButton.get());
    ASSERT_TRUE(game::Movements::Moving);
  }

  Picture Capture() {
    return {renderer().Capture(engine_.scenes(), Screen::width(), Screen::height()), Screen::width(), Screen::height()};
  }

  // The pixels in the widget's own colour within its screen area, its edges left out, and that area.
  std::pair<int, int> PixelsIn(const Picture& picture, const Graphic& widget, float tolerance) {
    const Rect area = widget.GetComponent<RectTransform>()->screenRect();
    const int x0 = static_cast<int>(area.x + area.width * 0.1f), x1 = static_cast<int>(area.x + area.width * 0.9f);
    const int y0 = static_cast<int>(area.y + area.height * 0.1f), y1 = static_cast<int>(area.y + area.height * 0.9f);
    const Rgb wanted = ToRgb(widget.color);
    const int tolerated = static_cast<int>(tolerance * 255.f);
    return {picture.Count(x0, y0, x1, y1, [&](Rgb p) { return Near(p, wanted, tolerated); }),
            std::max(1, (x1 - x0) * (y1 - y0))};
  }
  // The share of a button's face drawn in its colour.
  float ShareIn(const Picture& picture, const engine::Button& button) {
    const auto [matching, area] = PixelsIn(picture, *button.GetComponent<Image>(), 0.02f);
    return static_cast<float>(matching) / static_cast<float>(area);
  }

  // Of the race path's points the camera sees where no car or button stands in front of them, the share drawn in
  // the slide's colour.
  float SlideShareAlongPath(const Picture& picture, float tolerance) {
    const Camera* camera = Camera::FindMain(engine_.scenes());
    if (!camera) return 0.f;
    // Cars and the start button stand in front of the slide.
    std::vector<Rect> inFront = CarsOnScreen(*camera);
    if (const engine::Button* start = ui() ? ui()->startButton.get() : nullptr;
        start && start->gameObject().activeInHierarchy()) {
      inFront.push_back(start->GetComponent<RectTransform>()->screenRect());
    }
    const Color slide = SlideColour();
    int seen = 0, matching = 0;
    // Points between the path's own, which lie a few units apart, so that a short visible stretch counts.
    constexpr int kSteps = 32;
    for (size_t i = 0; i + 1 < path().size(); ++i) {
      for (int step = 0; step < kSteps; ++step) {
        const Vector3 point = Vector::Lerp(path()[i], path()[i + 1], static_cast<float>(step) / kSteps);
        const Vector3 at = camera->WorldToScreenPoint(point);
        if (at.z <= 1.f || at.x < 0.f || at.x >= picture.width || at.y < 0.f || at.y >= picture.height) continue;
        const bool hidden = std::any_of(inFront.begin(), inFront.end(), [&](const Rect& r) {
          return at.x >= r.x && at.x <= r.x + r.width && at.y >= r.y && at.y <= r.y + r.height;
        });
        if (hidden) continue;
        ++seen;
        matching += LitAs(picture.At(at), slide, renderer().settings(), tolerance) ? 1 : 0;
      }
    }
    return seen >= 5 ? static_cast<float>(matching) / static_cast<float>(seen) : 0.f;
  }

  Color SlideColour() {
    for (const auto& object : engine_.scenes().active().objects()) {
      if (object->name() == "Slide" && object->GetComponent<MeshRenderer>())
        return object->GetComponent<MeshRenderer>()->color;
    }
    ADD_FAILURE() << "the level has no slide module";
    return Color::black;
  }

  // The screen rectangle around a car, its wings and shadow included.
  static Rect OnScreen(const Camera& camera, const GameObject& car) {
    Vector2 low{1e9f}, high{-1e9f};
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 local{corner & 1 ? 1.4f : -1.4f, corner & 2 ? 0.8f : -0.8f, corner & 4 ? 1.3f : -1.3f};
      const Vector3 at = camera.WorldToScreenPoint(car.transform().TransformPoint(local));
      if (at.z <= 0.f) continue;
      low = {std::min(low.x, at.x), std::min(low.y, at.y)};
      high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    return high.x >= low.x ? Rect{low.x, low.y, high.x - low.x, high.y - low.y} : Rect{};
  }
  std::vector<Rect> CarsOnScreen(const Camera& camera) {
    std::vector<Rect> rects;
    for (const auto& object : engine_.scenes().active().objects()) {
      if (object->activeInHierarchy() && object->GetComponent<game::Movements>())
        rects.push_back(OnScreen(camera, *object));
    }
    return rects;
  }

  // The bonnet or the rear deck shows the body's paint: the cabin covers its middle from most views.
  ::testing::AssertionResult CarBodyDrawn(const Picture& picture, float tolerance) {
    const Camera* camera = Camera::FindMain(engine_.scenes());
    const game::Movements* player = PlayerCar();
    if (!camera || !player || !player->carBody) return ::testing::AssertionFailure() << "no camera or car";
    ::testing::AssertionResult result = ::testing::AssertionFailure() << "the car is out of the picture";
    for (const Vector3& deck : {Vector3{0.f, 0.2f, 0.8f}, Vector3{0.f, 0.2f, -0.85f}}) {
      const Vector3 at = camera->WorldToScreenPoint(player->carBody->transform().TransformPoint(deck));
      if (at.z <= 0.f || at.x < 0.f || at.x >= picture.width || at.y < 0.f || at.y >= picture.height) continue;
      result =
          LitAs(picture.At(at), player->carBody->GetComponent<MeshRenderer>()->color, renderer().settings(), tolerance);
      if (result) return result;
    }
    return result;
  }

  game::InGameUI* ui() const { return game::InGameUI::instance; }
  game::Movements* PlayerCar() {
    if (ui() && ui()->playerMovements) return ui()->playerMovements.get();
    for (const auto& object : engine_.scenes().active().objects()) {
      if (object->CompareTag("Player")) return object->GetComponent<game::Movements>();
    }
    return nullptr;
  }
  static const std::vector<Vector3>& path() { return *game::TobogganGenerator::TotalPath; }

  std::shared_ptr<ScriptedInputSource> input_ = std::make_shared<ScriptedInputSource>();
  // The analytics event log of the test's run.
  test_support::TempDir eventDir_;
  // A phone strong enough that the splash scene lowers nothing and shows no notice over the race.
  test_support::DeviceState device_{"phone_6gb"};

 private:
  inline static std::unique_ptr<scenes::GameContent> content_;
};

}  // namespace engine::render_test
