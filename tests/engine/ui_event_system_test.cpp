/*
 * Sends scripted pointer input through a running engine and checks which UI object receives the
 * press, the release and the click. Events are queued on the input source and handled when a frame
 * runs; the event system looks for the topmost target under the pointer, and handlers are then
 * sought from there up through the parents. The fixture builds one canvas holding a full-screen
 * menu with a button in the middle, and counts its clicks. Single tests cover the life of a press,
 * and a table of cases changes the scene before one tap to see whether it still reaches the
 * button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/input/scripted_input_source.h"
#include "engine/loop/engine.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Middle of the 1280 x 720 screen and of the button.
constexpr Vector2 kCentre{640.f, 360.f};
// Outside the button but within the menu, which has no graphic and so is not hit.
constexpr Vector2 kCorner{20.f, 20.f};

// Writes each event it receives as a line of text, so a test can compare order, pointer and
// position at once. The vector belongs to the test and must outlive the last event sent here.
struct PointerLog : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
  std::vector<std::string>* log;
  explicit PointerLog(std::vector<std::string>* l) : log(l) {}
  // Coordinates are cut to whole numbers, so pointer 0 pressed at (640, 360) is logged as "down 0
  // 640,360".
  void Record(const char* what, const PointerEventData& d) {
    log->push_back(std::string(what) + " " + std::to_string(d.pointerId) + " " + std::to_string(int(d.position.x)) +
                   "," + std::to_string(int(d.position.y)));
  }
  void OnPointerDown(const PointerEventData& d) override { Record("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Record("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Record("click", d); }
};

// Public so that the table of cases below can arrange the scene.
class UiEventSystemTest : public ::testing::Test {
 public:
  // Members are initialised in the order they are declared, and several initialisers create
  // objects from earlier members: the menu needs the canvas as its parent, the button needs the
  // menu. Reordering them would use references before they are bound.
  Engine engine;
  std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();
  GameObject& canvasObject = MakeCanvas("Canvas", 0);
  GameObject& menu = Child("menu", canvasObject, true);
  GameObject& buttonObject = Child("play", menu, false);
  Button& button = buttonObject.AddComponent<Button>();
  int clicks = 0;

  void SetUp() override {
    Screen::SetResolution(1280, 720);
    engine.input().SetSource(source);
    // Gives the button something for a raycast to hit.
    buttonObject.AddComponent<Image>();
    auto& rect = *buttonObject.GetComponent<RectTransform>();
    rect.sizeDelta = {200.f, 100.f};  // centred: (540, 310) to (740, 410)
    button.onClick.AddListener([this] { ++clicks; });
  }

  // Creates a separate root canvas; those with a higher order lie in front.
  GameObject& MakeCanvas(const char* name, int sortingOrder) {
    GameObject& object = CreateGameObject(name);
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<RectTransform>();
    return object;
  }

  // Appends a new last child, which lies in front of its earlier siblings. Without fullScreen the
  // rect keeps its default anchors and size.
  GameObject& Child(const char* name, GameObject& parent, bool fullScreen) {
    GameObject& object = CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    if (fullScreen) rect.StretchToParent();
    return object;
  }

  // An image over the whole parent, used as a cover that takes the tap before whatever lies behind
  // it.
  GameObject& FullScreenImage(const char* name, GameObject& parent) {
    GameObject& object = Child(name, parent, true);
    object.AddComponent<Image>();
    return object;
  }

  // Runs one frame per event, so that Tap spreads its press and release over two frames.
  void Press(Vector2 at, int pointer = 0) {
    source->Push(InputEvent::Down(at, pointer));
    engine.Frame();
  }
  void Release(Vector2 at, int pointer = 0) {
    source->Push(InputEvent::Up(at, pointer));
    engine.Frame();
  }
  void Tap(Vector2 at, int pointer = 0) {
    Press(at, pointer);
    Release(at, pointer);
  }
};

TEST_F(UiEventSystemTest, TapOnTheButtonClicksOnceWithFingerOrMouse) {
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  // Idle frames after the release must not repeat the click.
  engine.RunFrames(3);
  EXPECT_EQ(clicks, 1);
  // One pixel inside the lower left corner at (540, 310).
  Tap({541.f, 311.f}, kMouseLeftPointer);
  EXPECT_EQ(clicks, 2);
  Tap(kCorner);
  Tap({740.f, 360.f});  // the right edge is outside
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventSystemTest, PressAndReleaseInTheSameFrameStillClick) {
  // Both events wait in the queue for the same frame and must be handled in the order they were
  // pushed.
  source->Push(InputEvent::Down(kCentre));
  source->Push(InputEvent::Up(kCentre));
  engine.RunFrames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, ReleasingAwayFromThePressedButtonDoesNotClick) {
  std::vector<std::string> log;
  buttonObject.AddComponent<PointerLog>(&log);
  Press(kCentre, 1);
  source->Push(InputEvent::Move(kCorner, 1));
  engine.Frame();
  Release(kCorner, 1);
  // The release goes to the object that was pressed, although the pointer is at the corner by
  // then.
  EXPECT_EQ(log, (std::vector<std::string>{"down 1 640,360", "up 1 20,20"}));
  EXPECT_EQ(clicks, 0);

  // Pressed elsewhere and released over the button: no press was made on it.
  Press(kCorner);
  // The log still has two entries: a release is not delivered to an object just because it is
  // under the pointer.
  Release(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(UiEventSystemTest, ALabelInsideTheButtonPassesTheTapUpToIt) {
  // Covers the button completely, so the raycast hits the label, which handles no events itself.
  GameObject& label = Child("label", buttonObject, true);
  label.AddComponent<Text>().text = "PLAY";
  std::vector<std::string> log;
  menu.AddComponent<PointerLog>(&log);  // farther up than the button: gets down and up, not the click
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"down 0 640,360", "up 0 640,360"}));
}

TEST_F(UiEventSystemTest, CanceledTouchSendsUpButNoClick) {
  std::vector<std::string> log;
  buttonObject.AddComponent<PointerLog>(&log);
  Press(kCentre);
  // Ends the press over the button, where an ordinary release would have clicked.
  source->Push(InputEvent::Cancel(kCentre));
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 0 640,360", "up 0 640,360"}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventSystemTest, ButtonDestroyedWhilePressedIsForgotten) {
  Press(kCentre);
  Destroy(buttonObject);
  // Destruction takes effect at the end of a frame, so the object is gone before the release
  // arrives.
  engine.Frame();
  Release(kCentre);
  EXPECT_EQ(clicks, 0);
  // Nothing is left to hit, as the menu has no graphic of its own.
  EXPECT_EQ(EventSystem::Raycast(engine.scenes(), kCentre), nullptr);
}

TEST_F(UiEventSystemTest, RaycastFindsTheTopmostTarget) {
  EXPECT_EQ(EventSystem::Raycast(engine.scenes(), kCentre), &buttonObject);
  EXPECT_EQ(EventSystem::Raycast(engine.scenes(), kCorner), nullptr);
  // A later sibling of the button, hence in front of it.
  GameObject& cover = FullScreenImage("cover", menu);
  EXPECT_EQ(EventSystem::Raycast(engine.scenes(), kCentre), &cover);
  cover.transform().SetParent(nullptr);  // out of every canvas
  EXPECT_EQ(EventSystem::Raycast(engine.scenes(), kCentre), &buttonObject);
}

// One row of the table: a change to the finished scene and the number of clicks that a single tap
// must then give.
struct BlockCase {
  const char* name;
  std::function<void(UiEventSystemTest&)> setup;
  int clicks;
};

// GoogleTest finds this by argument lookup and prints the name in messages, in place of the raw
// bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the common fixture, so the rows start from the same scene as the single
// tests.
class UiEventSystemBlockTest : public UiEventSystemTest, public ::testing::WithParamInterface<BlockCase> {};

const BlockCase kBlockCases[] = {
    {"Nothing", [](UiEventSystemTest&) {}, 1},
    {"ButtonNotInteractable", [](UiEventSystemTest& t) { t.button.interactable = false; }, 0},
    {"ButtonDisabled", [](UiEventSystemTest& t) { t.button.SetEnabled(false); }, 0},
    {"ButtonInactive", [](UiEventSystemTest& t) { t.buttonObject.SetActive(false); }, 0},
    {"CanvasDisabled", [](UiEventSystemTest& t) { t.canvasObject.GetComponent<Canvas>()->SetEnabled(false); }, 0},
    {"GroupNotInteractable", [](UiEventSystemTest& t) { t.menu.AddComponent<CanvasGroup>().interactable = false; }, 0},
    {"GroupNotInteractableButIgnoredBelow",
     [](UiEventSystemTest& t) {
       // This group alone would block the button. The group on the button itself stops the search
       // for parent groups, so the menu's setting does not reach it.
       t.menu.AddComponent<CanvasGroup>().interactable = false;
       t.buttonObject.AddComponent<CanvasGroup>().ignoreParentGroups = true;
     },
     1},
    {"GroupPassesRaycastsThrough",
     [](UiEventSystemTest& t) { t.menu.AddComponent<CanvasGroup>().blocksRaycasts = false; }, 0},
    {"PanelOnTop", [](UiEventSystemTest& t) { t.FullScreenImage("panel", t.menu); }, 0},
    {"LabelOnTop", [](UiEventSystemTest& t) { t.Child("label", t.menu, true).AddComponent<Text>(); }, 0},
    {"PanelBelow",
     [](UiEventSystemTest& t) {
       t.FullScreenImage("panel", t.menu);
       // Reparenting makes the button the canvas's last child, in front of the menu and of
       // everything within it, the panel included.
       t.buttonObject.transform().SetParent(&t.canvasObject.transform());  // now after the menu
     },
     1},
    {"PanelOnTopNotARaycastTarget",
     [](UiEventSystemTest& t) { t.FullScreenImage("panel", t.menu).GetComponent<Image>()->raycastTarget = false; }, 1},
    {"PanelOnTopInactive", [](UiEventSystemTest& t) { t.FullScreenImage("panel", t.menu).SetActive(false); }, 1},
    {"PanelOnTopLetsRaycastsThrough",
     [](UiEventSystemTest& t) {
       // The group sits on the panel alone, so the button behind it can still be hit.
       t.FullScreenImage("panel", t.menu).AddComponent<CanvasGroup>().blocksRaycasts = false;
     },
     1},
    {"PanelOnTopDestroyed",
     [](UiEventSystemTest& t) {
       Destroy(t.FullScreenImage("panel", t.menu));
       // The panel is removed at the end of this frame; the tap comes after it.
       t.engine.Frame();
     },
     1},
    {"HigherCanvasCreatedLater", [](UiEventSystemTest& t) { t.FullScreenImage("panel", t.MakeCanvas("over", 5)); }, 0},
    {"EqualCanvasCreatedLater", [](UiEventSystemTest& t) { t.FullScreenImage("panel", t.MakeCanvas("over", 0)); }, 0},
    {"LowerCanvasCreatedLater", [](UiEventSystemTest& t) { t.FullScreenImage("panel", t.MakeCanvas("under", -1)); }, 1},
    {"HigherCanvasCreatedFirst",
     [](UiEventSystemTest& t) {
       t.canvasObject.GetComponent<Canvas>()->sortingOrder = -3;
       // The comparison is relative: -2 lies in front of -3, even though both are below zero.
       t.FullScreenImage("panel", t.MakeCanvas("over", -2));
     },
     0},
    {"NestedCanvasUsesTheOuterOrder",
     [](UiEventSystemTest& t) {
       GameObject& inner = t.Child("inner", t.canvasObject, true);
       // The inner order of -10 would put the panel behind the button if it counted. The outer
       // canvas decides, and there the inner object comes after the menu.
       inner.AddComponent<Canvas>().sortingOrder = -10;
       t.FullScreenImage("panel", inner);
     },
     0},
};

TEST_P(UiEventSystemBlockTest, TapOnTheButton) {
  // Runs after SetUp, so a row can change or remove what the fixture has built.
  GetParam().setup(*this);
  Tap(kCentre);
  EXPECT_EQ(clicks, GetParam().clicks);
}

// The row names become part of the test names, so each must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(UiBlocking, UiEventSystemBlockTest, ::testing::ValuesIn(kBlockCases),
                         [](const ::testing::TestParamInfo<BlockCase>& row) { return std::string(row.param.name); });

}  // namespace
