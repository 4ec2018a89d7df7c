/*
 * Builds small canvas hierarchies in a live engine and checks the flat list that CollectUiDrawList
 * makes of them: which graphics it holds, in what order and with what alpha. The tests read the
 * list's items and draw no picture. The fixture's helpers create canvases and widgets, and Order
 * reduces a list to names so that a whole drawing order can be compared at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/loop/engine.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

class UiDrawListTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetResolution(800, 600); }

  // A null scene stands for the active one; the ordering test passes the persistent scene instead.
  GameObject& MakeCanvas(const std::string& name, int order, Scene* scene = nullptr) {
    GameObject& object = (scene ? *scene : engine.scenes().active()).CreateGameObject(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().sortingOrder = order;
    return object;
  }
  template <class G = Image>
  G& MakeWidget(GameObject& parent, const std::string& name) {
    // The child is made in its parent's scene, so a widget under a persistent canvas is persistent
    // too.
    GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    object.AddComponent<RectTransform>();
    return object.AddComponent<G>();
  }
  // Reads back the names given to MakeWidget, so a test that uses it needs a different name for
  // each widget.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const UiDrawItem& item : CollectUiDrawList(engine.scenes())) names.push_back(item.graphic->name());
    return names;
  }

  Engine engine;
};

TEST_F(UiDrawListTest, CanvasesDrawBySortingOrderThenHierarchyParentsBeforeChildren) {
  // The canvases are created out of sorting order, so creation order cannot pass for the expected
  // result.
  GameObject& top = MakeCanvas("Top", 5);
  GameObject& bottom = MakeCanvas("Bottom", -1);
  GameObject& middle = MakeCanvas("Middle", 0);
  GameObject& tie = MakeCanvas("Tie", 0);
  // Made last of the three canvases with order 0, yet its widget is expected before theirs: on a
  // tie the persistent scene goes first.
  GameObject& persistent = MakeCanvas("Persistent", 0, &engine.scenes().persistent());
  Image& panel = MakeWidget(top, "Panel");
  MakeWidget(panel.gameObject(), "Icon");
  MakeWidget<Text>(top, "Label");
  MakeWidget(bottom, "Back");
  MakeWidget(middle, "Mid");
  MakeWidget(tie, "Tied");
  MakeWidget(persistent, "Kept");
  // A canvas inside another is drawn in the outer one's place, whatever its own order.
  GameObject& inner = MakeCanvas("Inner", 100);
  // As a root, order 100 would put this canvas after Top; as a child of Bottom it follows Back.
  inner.transform().SetParent(&bottom.transform());
  MakeWidget(inner, "InnerWidget");
  EXPECT_EQ(Order(),
            (std::vector<std::string>{"Back", "InnerWidget", "Kept", "Mid", "Tied", "Panel", "Icon", "Label"}));
}

TEST_F(UiDrawListTest, HiddenWidgetsAreLeftOutAndGroupAlphasMultiply) {
  GameObject& canvas = MakeCanvas("Canvas", 0);
  Image& shown = MakeWidget(canvas, "Shown");
  shown.color.a = 0.5f;
  MakeWidget(canvas, "Disabled").SetEnabled(false);
  MakeWidget(canvas, "Inactive").gameObject().SetActive(false);
  MakeWidget(canvas, "Clear").color.a = 0.f;
  Image& faded = MakeWidget(canvas, "Faded");
  // The canvas's group reaches both widgets. Shown has its own alpha of 0.5, giving 0.5 * 0.5 =
  // 0.25; Faded has a second group, giving 0.5 * 0.4 = 0.2.
  canvas.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.4f);
  // Only the Canvas component is switched off. The object stays active, so this case differs from
  // the inactive widget above.
  MakeCanvas("Off", 1).GetComponent<Canvas>()->SetEnabled(false);
  MakeWidget(*GameObject::Find("Off"), "UnderDisabledCanvas");

  const std::vector<UiDrawItem> items = CollectUiDrawList(engine.scenes());
  // Stops the test here on a wrong count, since the checks below index both items.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic, &shown);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  EXPECT_EQ(items[1].graphic, &faded);
  EXPECT_FLOAT_EQ(items[1].alpha, 0.2f);
  EXPECT_EQ(items[1].rect, faded.rectTransform()->screenRect());
}

// A button that cannot be pressed fades itself and what it holds by its disabled alpha; a live one, or
// one that keeps its look, is drawn as it is.
TEST_F(UiDrawListTest, AButtonThatCannotBePressedFadesWithWhatItHolds) {
  GameObject& canvas = MakeCanvas("Canvas", 0);
  struct Case {
    bool interactable;
    float disabledAlpha;
    float drawnAlpha;
  };
  for (const Case c : {Case{false, 0.4f, 0.4f}, Case{true, 0.4f, 1.f}, Case{false, 1.f, 1.f}}) {
    Image& face = MakeWidget(canvas, "Face");
    Button& button = face.gameObject().AddComponent<Button>();
    button.interactable = c.interactable;
    button.disabledAlpha = c.disabledAlpha;
    Text& caption = MakeWidget<Text>(face.gameObject(), "Caption");
    // A caption with an alpha of its own shows that the button's fade multiplies it: 0.5 * 0.4 =
    // 0.2 in the first case.
    caption.color.a = 0.5f;
    const std::vector<UiDrawItem> items = CollectUiDrawList(engine.scenes());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].alpha, c.drawnAlpha) << c.interactable << " " << c.disabledAlpha;
    EXPECT_FLOAT_EQ(items[1].alpha, 0.5f * c.drawnAlpha) << c.interactable << " " << c.disabledAlpha;
    // Takes this case's two graphics out of the list; otherwise the next case would find four
    // items.
    face.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace engine
