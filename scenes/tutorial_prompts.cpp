/*
 * Builds the tutorial prompts under one full-canvas group and hands each prompt's object to the
 * script on that group, so the script can switch them one by one.
 */
#include "scenes/tutorial_prompts.h"

#include "scenes/widget_factory.h"

namespace scenes {
namespace {

const engine::Color kHintColor{1.f, 0.9f, 0.2f, 1.f};

}  // namespace

game::GameTutorialScript& BuildTutorialPrompts(engine::Scene& scene, engine::Transform& canvas) {
  engine::GameObject& root = MakeFullGroup(scene, "GameTutorial", canvas);
  auto& script = root.AddComponent<game::GameTutorialScript>();
  // Shared by both swipe prompts and the event sender, which therefore occupy the same spot.
  const Placement prompt{.anchor = {0.5f, 0.6f}, .size = {900.f, 90.f}};
  script.swipeToNavitage =
      MakeLabel(scene, "SwipeToNavigate", root.transform(), prompt, "SWIPE TO STEER", 56, kHintColor).gameObject();
  script.swipeToFlight =
      MakeLabel(scene, "SwipeToFly", root.transform(), prompt, "SWIPE HARD TO FLY", 56, kHintColor).gameObject();
  script.eventSender = MakeGroup(scene, "EventSender", root.transform(), prompt);
  script.returnBackOnTrack =
      MakeLabel(scene, "BackOnTrack", root.transform(), {.anchor = {0.5f, 0.45f}, .size = {900.f, 70.f}},
                "STEER BACK ONTO THE SLIDE", 44, kHintColor)
          .gameObject();
  // This hint and the event sender start switched off, while the two swipe prompts are left active
  // here.
  if (engine::GameObject* hint = script.returnBackOnTrack.get()) hint->SetActive(false);
  if (engine::GameObject* waiting = script.eventSender.get()) waiting->SetActive(false);
  return script;
}

}  // namespace scenes
