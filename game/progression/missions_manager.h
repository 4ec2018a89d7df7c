#pragma once
// The day's missions: the sets rotate one step each time the daily clock reports a new day, the first
// three missions of the current set are offered as rows, and play actions count toward them. A
// finished mission pays its coins and its stored key (named like the mission) marks it done, which
// hides its row. One per run; it survives scene loads, and the garage hands it the rows' parent.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/progression/mission_types.h"
#include "sdk/daily_rewards/daily_rewards.h"

namespace game {

class MissionTemplate;

class MissionsManager : public engine::Component {
 public:
  // The missions offered from a set.
  static constexpr int kShownMissions = 3;

  inline static MissionsManager* Instance = nullptr;

  std::vector<MissionStruct> missionStructs;
  Mission currentSelectedMission = Mission::Mission1;
  engine::Ref<sdk::DailyRewards> dailyRewards;
  engine::Ref<engine::GameObject> missionParent;
  std::shared_ptr<const engine::Template> missionTemplate;
  std::vector<engine::Ref<MissionTemplate>> currentMission;
  // Rows stack down from the top of their parent this far apart.
  float rowPitch = 110.f;

  void Awake() override;
  void OnDestroy() override;

  void UpdateMission();
  void NextMission();

  // Counts one play action toward the offered missions that ask for it.
  void OnPlayAction(AchievementName action);

  // The set on offer: the stored index, or the first set when the index lies outside the list.
  int CurrentSetIndex() const;
  static bool IsDone(Mission mission);
  static int Progress(Mission mission);
  const MissionScriptableObject* Find(Mission mission) const;

 private:
  void ClearProgress(const MissionStruct& set);
  engine::ListenerId newDay_ = 0;
};

}  // namespace game
