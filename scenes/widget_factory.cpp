/*
 * Makes the canvases, groups, images, labels and buttons that scene builders assemble into
 * screens. Most makers build on a simpler one: a fill bar is an image, and an image or a label is
 * a group with one component added. Sizes and offsets are in the units of the reference layout,
 * which the canvas scaler fits to the real screen.
 */
#include "scenes/widget_factory.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr engine::Vector2 kReferenceLayout{1280.f, 720.f};
constexpr float kCaptionShare = 0.45f;  // caption height as a share of the button's

// Both anchors are the same point, so the size delta is the widget's actual size and does not grow
// with the parent.
RectTransform& Place(GameObject& object, const Placement& at) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = at.anchor;
  rect.anchorMax = at.anchor;
  // With the pivot equal to the anchor, a widget no larger than its parent stays inside it at zero
  // offset. For example, anchor y 0.15 and height 70 in a parent 720 high put the lower edge at
  // 108 - 10.5 = 97.5.
  rect.pivot = at.anchor;
  rect.sizeDelta = at.size;
  rect.anchoredPosition = at.offset;
  return rect;
}

}  // namespace

GameObject& MakeCanvas(engine::Scene& scene, std::string name, engine::Transform* parent, int sortingOrder) {
  GameObject& object = scene.CreateGameObject(std::move(name), parent);
  object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  auto& scaler = object.AddComponent<engine::CanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = kReferenceLayout;
  // Weighs width and height equally, so a screen of another shape than 16:9 is not scaled by one
  // side alone.
  scaler.SetMatchWidthOrHeight(0.5f);
  object.AddComponent<RectTransform>();
  return object;
}

GameObject& MakeGroup(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at) {
  GameObject& object = scene.CreateGameObject(std::move(name), &parent);
  Place(object, at);
  return object;
}

GameObject& MakeFullGroup(engine::Scene& scene, std::string name, engine::Transform& parent) {
  GameObject& object = scene.CreateGameObject(std::move(name), &parent);
  object.AddComponent<RectTransform>().StretchToParent();
  return object;
}

GameObject& MakePanel(engine::Scene& scene, std::string name, engine::Transform& parent, engine::Color color) {
  GameObject& object = MakeFullGroup(scene, std::move(name), parent);
  object.AddComponent<engine::Image>().color = color;
  return object;
}

engine::Image& MakeImage(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at,
                         engine::Color color) {
  auto& image = MakeGroup(scene, std::move(name), parent, at).AddComponent<engine::Image>();
  image.color = color;
  // Images are decoration here; panels and buttons add their own image component instead and leave
  // this flag alone, since they have to receive presses.
  image.raycastTarget = false;
  return image;
}

engine::Image& MakeFillBar(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at,
                           engine::Color color) {
  engine::Image& bar = MakeImage(scene, std::move(name), parent, at, color);
  bar.type = engine::Image::Type::Filled;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillOrigin = 0;
  // Starts empty, so nothing of the bar shows until its owner sets an amount.
  bar.SetFillAmount(0.f);
  return bar;
}

engine::Text& MakeLabel(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at,
                        std::string text, int fontSize, engine::Color color) {
  auto& label = MakeGroup(scene, std::move(name), parent, at).AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

engine::Button& MakeButton(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at,
                           engine::Color color, std::string caption) {
  // The name is copied rather than moved because the caption's name is built from it below.
  GameObject& object = MakeGroup(scene, name, parent, at);
  object.AddComponent<engine::Image>().color = color;
  auto& button = object.AddComponent<engine::Button>();
  engine::Text& label =
      MakeLabel(scene, name + "Caption", object.transform(), {.anchor = {0.5f, 0.5f}, .size = at.size},
                std::move(caption), static_cast<int>(at.size.y * kCaptionShare));
  // Replaces the fixed placement given above, so the caption follows the button if that is resized
  // later. MakeLabel always adds a rect transform, so the pointer can be used unchecked.
  label.GetComponent<RectTransform>()->StretchToParent();
  return button;
}

}  // namespace scenes
