// Finding widgets by name on a small screen built with the game's own widget makers: which ones a report
// lists, and why a tap can or cannot reach each of them.
#include "app/widget_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "scenes/widget_factory.h"

namespace app {
namespace {

using engine::GameObject;
using scenes::Placement;

// Takes presses without being a button. The handler is empty because the lookup is tested on the
// presence of the handler, not on what it does.
struct TouchPad : engine::Component, engine::IPointerDownHandler {
  void OnPointerDown(const engine::PointerEventData&) override {}
};

// Builds one screen on which each widget stands for one outcome of a lookup or a tap. The tests
// below share it, so a widget added here also changes the expected report.
class WidgetLookupTest : public ::testing::Test {
 protected:
  // The order of creation matters twice: the report is expected in this order, and a widget made
  // later lies over an earlier one at the same place.
  void SetUp() override {
    // Fixes the screen size before the canvas is made, so that positions are known: half the width
    // is 640, which the last test relies on.
    engine::Screen::SetResolution(1280, 720);
    engine::Scene& scene = engine.scenes().active();
    GameObject& canvas = scenes::MakeCanvas(scene, "Menu", nullptr, 0);
    engine::Transform& root = canvas.transform();
    scenes::MakeLabel(scene, "Title", root, At(0.5f, 0.9f), "SLIDE RACER", 40);
    scenes::MakeButton(scene, "Play", root, At(0.5f, 0.1f), engine::Color::green, "PLAY");
    scenes::MakeButton(scene, "Locked", root, At(0.1f, 0.1f), engine::Color::white, "LOCKED").interactable = false;

    GameObject& shop = scenes::MakeGroup(scene, "ShopGroup", root, At(0.9f, 0.1f));
    // The Shop button itself stays interactable; the group above it switches it off. Locked covers
    // the other case, a button switched off by its own flag.
    shop.AddComponent<engine::CanvasGroup>().interactable = false;
    scenes::MakeButton(scene, "Shop", shop.transform(), At(0.5f, 0.5f), engine::Color::white, "SHOP");

    GameObject& panel = scenes::MakeFullGroup(scene, "SettingsPanel", root);
    scenes::MakeButton(scene, "Close", panel.transform(), At(0.5f, 0.5f), engine::Color::white, "X");
    // Close is inactive only through its parent, so a lookup has to consider the whole chain of
    // parents and not just the object's own flag.
    panel.SetActive(false);

    // Two buttons of one name; only the second is on screen.
    GameObject& failPanel = scenes::MakeFullGroup(scene, "FailPanel", root);
    // The inactive Replay is made before the active one, so a lookup that simply took the first
    // match would aim at the wrong button.
    scenes::MakeButton(scene, "Replay", failPanel.transform(), At(0.3f, 0.5f), engine::Color::white, "AGAIN");
    failPanel.SetActive(false);
    scenes::MakeButton(scene, "Replay", root, At(0.7f, 0.5f), engine::Color::white, "REPLAY");

    engine::Image& steer = scenes::MakeImage(scene, "Steer", root, At(0.5f, 0.5f), engine::Color::white);
    // Lets presses land on the image. This is what sets Steer apart from Ghost, which has the same
    // handler but is not reached by a tap.
    steer.raycastTarget = true;
    steer.gameObject().AddComponent<TouchPad>();
    // A handler on a label that lets presses through: nothing under it takes them either.
    scenes::MakeLabel(scene, "Ghost", root, At(0.1f, 0.9f), "", 20).gameObject().AddComponent<TouchPad>();

    scenes::MakeButton(scene, "Hidden", root, At(0.3f, 0.3f), engine::Color::white, "HIDDEN");
    // The area has the same anchor and size as Hidden and is made after it, so the panel inside it
    // takes the presses meant for that button.
    GameObject& cover = scenes::MakeGroup(scene, "CoverArea", root, At(0.3f, 0.3f));
    scenes::MakePanel(scene, "Cover", cover.transform(), engine::Color::black);

    // Not under a canvas: a scene object that happens to share a widget's name.
    engine::CreateGameObject("Play");
  }

  // Anchors are fractions of the parent, and every widget placed this way has the same size, so
  // two widgets with equal anchors cover each other exactly.
  static Placement At(float x, float y) { return {.anchor = {x, y}, .size = {160.f, 60.f}}; }

  engine::Engine engine;
};

// The last field says whether the widget takes taps at all, not whether one would get through:
// Hidden and Ghost are true here although AimTap finds both covered. Steer has no text, which
// differs from Ghost's empty text. Close and the first Replay are left out as inactive, and the
// caption objects have no entries of their own.
TEST_F(WidgetLookupTest, AReportListsActiveButtonsHandlersAndLabelsWithButtonsShowingTheirCaptions) {
  const std::vector<WidgetView> expected = {
      {"Title", "SLIDE RACER", false},
      {"Play", "PLAY", true},
      {"Locked", "LOCKED", false},
      {"Shop", "SHOP", false},
      {"Replay", "REPLAY", true},
      {"Steer", std::nullopt, true},
      {"Ghost", "", true},
      {"Hidden", "HIDDEN", true},
  };
  EXPECT_EQ(ShownWidgets(engine.scenes()), expected);
}

// Play gives one match although a scene object outside the canvas has that name too, while Replay
// gives two because inactive widgets count. A button's caption is a widget of its own, named after
// the button with Caption added.
TEST_F(WidgetLookupTest, NamesFindInactiveWidgetsAndCaptionsButNoObjectOutsideACanvas) {
  EXPECT_EQ(FindWidgets(engine.scenes(), "Play").size(), 1u);
  EXPECT_EQ(FindWidgets(engine.scenes(), "Replay").size(), 2u);
  ASSERT_EQ(FindWidgets(engine.scenes(), "Close").size(), 1u);
  ASSERT_EQ(FindWidgets(engine.scenes(), "PlayCaption").size(), 1u);
  EXPECT_EQ(WidgetText(*FindWidgets(engine.scenes(), "PlayCaption")[0]), "PLAY");
  EXPECT_TRUE(FindWidgets(engine.scenes(), "Nothing").empty());
}

// A widget name, the problem expected when aiming at it, and the name of what covers it, which is
// empty when there is nothing to name.
struct TapCase {
  const char* widget;
  TapAim::Problem problem;
  const char* coveredBy;
};

// Adds the parameter through the interface class because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class WidgetTaps : public WidgetLookupTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(WidgetTaps, ReachOnlyWhatAPersonCouldTap) {
  const TapAim aim = AimTap(engine.scenes(), GetParam().widget);
  EXPECT_EQ(aim.problem, GetParam().problem);
  EXPECT_EQ(aim.coveredBy, GetParam().coveredBy);
}

using Problem = TapAim::Problem;
// Ghost is Covered with an empty name because no widget takes the press at its centre. The widget
// names become test names, so they must be unique in this table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Widgets, WidgetTaps,
    ::testing::Values(TapCase{"Play", Problem::None, ""}, TapCase{"Replay", Problem::None, ""},
                      TapCase{"Steer", Problem::None, ""}, TapCase{"Nothing", Problem::Unknown, ""},
                      TapCase{"Close", Problem::Inactive, ""}, TapCase{"Locked", Problem::NotInteractable, ""},
                      TapCase{"Shop", Problem::NotInteractable, ""}, TapCase{"Title", Problem::NotInteractable, ""},
                      TapCase{"Hidden", Problem::Covered, "Cover"}, TapCase{"Ghost", Problem::Covered, ""}),
    [](const auto& row) { return std::string(row.param.widget); });

TEST_F(WidgetLookupTest, ATapIsAimedAtTheCentreOfTheWidgetOnScreen) {
  const TapAim play = AimTap(engine.scenes(), "Play");
  const engine::Rect area =
      FindWidgets(engine.scenes(), "Play")[0]->GetComponent<engine::RectTransform>()->screenRect();
  // Compares with the widget's own screen rectangle instead of fixed pixels, so the check holds
  // however the canvas scales its widgets.
  EXPECT_FLOAT_EQ(play.at.x, area.x + area.width / 2.f);
  EXPECT_FLOAT_EQ(play.at.y, area.y + area.height / 2.f);
  // Of the two Replay buttons the one on screen, right of centre, is aimed at.
  EXPECT_GT(AimTap(engine.scenes(), "Replay").at.x, 640.f);
}

}  // namespace
}  // namespace app
