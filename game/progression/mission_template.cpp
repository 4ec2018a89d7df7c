/*
 * Runs a mission row: a click makes its mission the selected one, and a coroutine writes the time
 * left in the day. MissionsManager fills in the mission, heading and progress when it builds the
 * row, and the countdown reads the daily clock back through that manager.
 */
#include "game/progression/mission_template.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/progression/missions_manager.h"
#include "game/race_ui/hud.h"

namespace game {
namespace {

// A missing HUD or panel counts as hidden, so the countdown just keeps waiting.
bool MissionsPanelShown() {
  const HUD* hud = HUD::Instance;
  const engine::GameObject* panel = hud ? hud->missionPannel.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

}  // namespace

void MissionTemplate::Start() {
  bindings_.Bind(button, [this] { AddListnerToButton(); });
}

// A row lives inside the missions panel, so its countdown runs again each time the panel is shown.
void MissionTemplate::OnEnable() { StartCoroutine("Updatetimer", Updatetimer()); }

// The button may outlive the row, and its listener captures this, so it has to be removed here.
void MissionTemplate::OnDestroy() { bindings_.UnbindAll(); }

void MissionTemplate::SelectMission(Mission picked) {
  if (MissionsManager* missions = MissionsManager::Instance) missions->currentSelectedMission = picked;
  engine::Logger::Log(ToString(picked));
}

void MissionTemplate::AddListnerToButton() { SelectMission(mission); }

void MissionTemplate::ShowProgress(int progress, int goal) {
  if (engine::Text* label = progressText.get()) label->text = std::to_string(progress) + "/" + std::to_string(goal);
}

engine::Routine MissionTemplate::Updatetimer() {
  while (true) {
    while (!MissionsPanelShown()) co_await engine::NextFrame{};
    // Looked up afresh on each pass, since the manager or its clock may be absent; the label then
    // keeps its last text.
    const MissionsManager* missions = MissionsManager::Instance;
    if (const sdk::DailyRewards* daily = missions ? missions->dailyRewards.get() : nullptr) {
      difference = daily->TimeUntilNextDay();
      formattedTs = sdk::DailyRewards::FormatTimeSpan(difference);
      if (engine::Text* label = timeRemaining.get()) label->text = formattedTs;
    }
    // One second between writes is enough for the countdown, and the panel is checked again before
    // the next one.
    co_await engine::WaitForSecondsRealtime{1.f};
  }
}

}  // namespace game
