#pragma once
// Small makers of interface widgets for the scene builders: each creates one object with its rect
// transform placed by anchor, size and offset (canvas units), and the widget component on it.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace scenes {

struct Placement {
  engine::Vector2 anchor{0.5f, 0.5f};  // fraction of the parent; also the widget's pivot
  engine::Vector2 size{100.f, 100.f};
  engine::Vector2 offset{0.f, 0.f};
};

// The ad banner covers the middle of the screen's bottom edge (320 x 50 units); a screen's bottom row
// stands this high so that the banner never hides a button.
constexpr float kBottomRowBase = 60.f;

// A widget of the bottom row, `x` across the width as a fraction, its lower edge `raise` units above the
// row's base.
inline Placement BottomRow(float x, engine::Vector2 size, float raise = 0.f) {
  return {.anchor = {x, 0.f}, .size = size, .offset = {0.f, kBottomRowBase + raise}};
}

// A root canvas scaled from a 1280 x 720 layout, drawn and hit above canvases of a lower order.
engine::GameObject& MakeCanvas(engine::Scene& scene, std::string name, engine::Transform* parent, int sortingOrder);
// An empty widget: a group that other widgets are placed in.
engine::GameObject& MakeGroup(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at);
// A group that fills its parent.
engine::GameObject& MakeFullGroup(engine::Scene& scene, std::string name, engine::Transform& parent);
// A panel that fills its parent and takes every press under it.
engine::GameObject& MakePanel(engine::Scene& scene, std::string name, engine::Transform& parent, engine::Color color);
engine::Image& MakeImage(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at,
                         engine::Color color);
// An image filled from the left by its fill amount (progress and timer bars).
engine::Image& MakeFillBar(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at,
                           engine::Color color);
// A label that lets presses through to what lies under it.
engine::Text& MakeLabel(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at,
                        std::string text, int fontSize, engine::Color color = engine::Color::white);
// A coloured button with a centred caption.
engine::Button& MakeButton(engine::Scene& scene, std::string name, engine::Transform& parent, const Placement& at,
                           engine::Color color, std::string caption);

}  // namespace scenes
