/*
 * Checks that an image's fill amount and a group's alpha stay within 0 and 1, and how canvas
 * groups on nested objects combine. The fixture builds a chain of root, panel and leaf with groups
 * on the first two. The tests change those groups and then ask CanvasGroup::For what one object
 * ends up with.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

using namespace engine;

namespace {

TEST(UiWidgetsTest, FillAmountAndAlphaAreClampedToTheUnitRange) {
  Engine engine;
  GameObject& bar = CreateGameObject("bar");
  Image& image = bar.AddComponent<Image>();
  CanvasGroup& group = bar.AddComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.f);
  // NaN compares false with every number, so a clamp made of plain comparisons can let it through;
  // the last row wants 0.
  const float cases[][2] = {{-0.5f, 0.f},
                            {0.f, 0.f},
                            {0.3f, 0.3f},
                            {1.f, 1.f},
                            {2.f, 1.f},
                            {std::numeric_limits<float>::infinity(), 1.f},
                            {std::numeric_limits<float>::quiet_NaN(), 0.f}};
  for (const auto& c : cases) {
    image.SetFillAmount(c[0]);
    group.SetAlpha(c[0]);
    EXPECT_FLOAT_EQ(image.fillAmount(), c[1]) << "set " << c[0];
    EXPECT_FLOAT_EQ(group.alpha(), c[1]) << "set " << c[0];
  }
}

class UiCanvasGroupTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& root = CreateGameObject("root");
  GameObject& panel = CreateGameObject("panel", &root.transform());
  GameObject& leaf = CreateGameObject("leaf", &panel.transform());
  CanvasGroup& rootGroup = root.AddComponent<CanvasGroup>();
  CanvasGroup& panelGroup = panel.AddComponent<CanvasGroup>();
};

TEST_F(UiCanvasGroupTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
  rootGroup.SetAlpha(0.5f);
  panelGroup.SetAlpha(0.4f);
  rootGroup.interactable = false;
  panelGroup.blocksRaycasts = false;
  // The leaf has no group, so its state comes from its ancestors: 0.5 * 0.4 = 0.2, and one false
  // is enough to clear a flag.
  CanvasGroup::Combined leafState = CanvasGroup::For(leaf);
  EXPECT_FLOAT_EQ(leafState.alpha, 0.2f);
  EXPECT_FALSE(leafState.interactable);
  EXPECT_FALSE(leafState.blocksRaycasts);
  CanvasGroup::Combined rootState = CanvasGroup::For(root);
  EXPECT_FLOAT_EQ(rootState.alpha, 0.5f);
  EXPECT_FALSE(rootState.interactable);
  EXPECT_TRUE(rootState.blocksRaycasts);
}

TEST_F(UiCanvasGroupTest, IgnoringParentsEndsTheWalkAndDisabledGroupsCountForNothing) {
  rootGroup.SetAlpha(0.5f);
  rootGroup.interactable = false;
  panelGroup.SetAlpha(0.4f);
  // The panel's own 0.4 still counts; the root's 0.5 and its cleared flag are cut off.
  panelGroup.ignoreParentGroups = true;
  CanvasGroup::Combined state = CanvasGroup::For(leaf);
  EXPECT_FLOAT_EQ(state.alpha, 0.4f);
  EXPECT_TRUE(state.interactable);

  // Once disabled, the panel's ignoreParentGroups no longer applies either, so the walk goes on to
  // the root's 0.5.
  panelGroup.SetEnabled(false);
  state = CanvasGroup::For(leaf);
  EXPECT_FLOAT_EQ(state.alpha, 0.5f);
  EXPECT_FALSE(state.interactable);
}

}  // namespace
