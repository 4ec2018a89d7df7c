#pragma once
// Finds interface widgets by the names of their game objects in the UI trees of the loaded scenes, and
// says what a person would see of them and whether a tap would reach them. It only reads.
//
// A widget is an object with a rect transform under a canvas. The widgets a report lists are the active
// ones with a button, a pointer handler or a text label; a label inside a button is that button's text,
// not a widget of its own in the list (it can still be named). A widget is interactable when its button
// is (the button, its object's activity and every canvas group above allow it) or, without a button,
// when it has an enabled pointer handler.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace app {

struct WidgetView {
  std::string name;
  std::optional<std::string> text;  // the label's text, or the caption of a button; none without a label
  bool interactable = false;
  bool operator==(const WidgetView&) const = default;
};

// Every widget named `name` that is not being destroyed, active or not: the persistent scene's first,
// then the active scene's, each in creation order.
std::vector<engine::GameObject*> FindWidgets(engine::Scenes& scenes, std::string_view name);

// The text of the label on the widget, else of the first active label inside it.
std::optional<std::string> WidgetText(const engine::GameObject& widget);
bool IsInteractable(const engine::GameObject& widget);

// The active widgets a report lists, in the order FindWidgets uses.
std::vector<WidgetView> ShownWidgets(engine::Scenes& scenes);

// Where a tap on the widget named `name` goes, or why a person could not tap it.
struct TapAim {
  enum class Problem { None, Unknown, Inactive, NotInteractable, Covered };
  Problem problem = Problem::None;
  engine::Vector2 at{0.f};  // the centre of the widget's screen rectangle
  std::string coveredBy;    // the object that takes a tap there instead; empty when nothing does
};
// Of several widgets with the name, the first active and interactable one is aimed at.
TapAim AimTap(engine::Scenes& scenes, std::string_view name);

}  // namespace app
