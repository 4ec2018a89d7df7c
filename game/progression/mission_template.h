#pragma once
// One row of the missions panel: the mission's heading, how far the player is, and the time left until
// the day's missions change. The countdown is only written while the missions panel is shown.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/progression/mission_types.h"
#include "game/race_ui/button_bindings.h"

namespace game {

class MissionTemplate : public engine::Component {
 public:
  engine::Ref<engine::Text> headingText;
  engine::Ref<engine::Text> timeRemaining;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Button> button;
  Mission mission = Mission::Mission1;
  std::int64_t difference = 0;  // seconds to the next day
  std::string formattedTs;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SelectMission(Mission picked);
  void AddListnerToButton();
  // "1/3"
  void ShowProgress(int progress, int goal);

 private:
  engine::Routine Updatetimer();
  ButtonBindings bindings_;
};

}  // namespace game
