/*
 * Builds a hidden question panel with two buttons and puts the component that controls it on the
 * parent. The component gets a reference to the panel, and the Stay button gets one back to the
 * component.
 */
#include "scenes/quit_confirmation_panel.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/race_ui/quit_confirmation.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

constexpr engine::Color kShade{0.f, 0.f, 0.f, 0.7f};
constexpr engine::Color kQuit{0.8f, 0.25f, 0.2f, 1.f};
constexpr engine::Color kStay{0.2f, 0.75f, 0.3f, 1.f};

}  // namespace

void BuildQuitConfirmation(engine::Scene& scene, engine::Transform& parent) {
  engine::GameObject& panel = MakePanel(scene, "QuitConfirmation", parent, kShade);
  MakeLabel(scene, "Question", panel.transform(), {.anchor = {0.5f, 0.62f}, .size = {900.f, 90.f}}, "Quit the game?",
            56);
  // Both buttons share an anchor and sit 160 units to either side of it; at a width of 260 that
  // leaves 60 units between them.
  engine::Button& quit =
      MakeButton(scene, "Quit", panel.transform(),
                 {.anchor = {0.5f, 0.4f}, .size = {260.f, 90.f}, .offset = {-160.f, 0.f}}, kQuit, "Quit");
  engine::Button& stay =
      MakeButton(scene, "Stay", panel.transform(),
                 {.anchor = {0.5f, 0.4f}, .size = {260.f, 90.f}, .offset = {160.f, 0.f}}, kStay, "Stay");
  panel.SetActive(false);
  // On the parent, which stays active while the question is hidden.
  auto& confirmation = parent.gameObject().AddComponent<game::QuitConfirmation>();
  confirmation.panel = panel;
  quit.onClick.AddListener([] { game::QuitConfirmation::Quit(); });
  // The reference is resolved at each click, so a click after the component is gone does nothing.
  // Quit is static and needs no such check.
  stay.onClick.AddListener([ref = engine::Ref<game::QuitConfirmation>(confirmation)] {
    if (game::QuitConfirmation* asking = ref.get()) asking->Stay();
  });
}

}  // namespace scenes
