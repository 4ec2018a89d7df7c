/*
 * Builds the toast as a group with a dark background and an empty message label, then puts the
 * toast component on that group.
 */
#include "scenes/toast_widget.h"

#include "engine/ui/canvas_group.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

const engine::Color kToastBackground{0.f, 0.f, 0.f, 0.6f};

}  // namespace

game::Toast& MakeToast(engine::Scene& scene, engine::Transform& canvas) {
  const Placement at{.anchor = {0.5f, 0.15f}, .size = {700.f, 70.f}};
  engine::GameObject& toast = MakeGroup(scene, "Toast", canvas, at);
  // Without this the toast's group could take presses meant for the widgets beneath.
  toast.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  MakeImage(scene, "Background", toast.transform(), {.size = at.size}, kToastBackground);
  MakeLabel(scene, "Message", toast.transform(), {.size = at.size}, "", 36);
  return toast.AddComponent<game::Toast>();
}

}  // namespace scenes
