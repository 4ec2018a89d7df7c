/*
 * Offers the current set's missions, counts play actions toward them and pays the finished ones.
 * Progress and completion live in PlayerPrefs under keys made from the mission's name, while the
 * set index is stored separately. A new day advances the index, clears the new set's keys and then
 * rebuilds the rows; finishing a mission also rebuilds them.
 */
#include "game/progression/missions_manager.h"

#include <algorithm>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/mission_template.h"
#include "game/progression/reward_payout.h"
#include "game/save/player_pref.h"

namespace game {
namespace {

// The mission's name is part of the saved data: renaming one in kMissionNames loses its stored
// progress and completion.
std::string DoneKey(Mission mission) { return std::string(ToString(mission)); }
std::string ProgressKey(Mission mission) { return std::string(ToString(mission)) + "_Progress"; }

}  // namespace

void MissionsManager::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  if (sdk::DailyRewards* daily = dailyRewards.get()) {
    newDay_ = daily->onNewDay.AddListener([this] { NextMission(); });
  }
  // Builds the rows for the stored set straight away; without a parent or template this does
  // nothing until UpdateMission is called again.
  UpdateMission();
}

void MissionsManager::OnDestroy() {
  if (sdk::DailyRewards* daily = dailyRewards.get()) daily->onNewDay.RemoveListener(newDay_);
  if (Instance == this) Instance = nullptr;
}

int MissionsManager::CurrentSetIndex() const {
  const int stored = PlayerPref::MissionReached();
  // The list may have shrunk since the index was saved: a stored 5 with three sets gives 0.
  // Callers still have to rule out an empty list before indexing.
  return stored >= 0 && stored < static_cast<int>(missionStructs.size()) ? stored : 0;
}

bool MissionsManager::IsDone(Mission mission) { return engine::PlayerPrefs::HasKey(DoneKey(mission)); }
int MissionsManager::Progress(Mission mission) { return engine::PlayerPrefs::GetInt(ProgressKey(mission), 0); }

const MissionScriptableObject* MissionsManager::Find(Mission mission) const {
  if (missionStructs.empty()) return nullptr;
  const auto& offered = missionStructs[static_cast<size_t>(CurrentSetIndex())].missionScriptableObjects;
  // Missions past the third are in the set but not on offer, so they are not found. The minimum
  // keeps the end inside a shorter list.
  const auto shownEnd = offered.begin() + std::min<std::ptrdiff_t>(kShownMissions, std::ssize(offered));
  const auto found = std::find_if(offered.begin(), shownEnd,
                                  [mission](const MissionScriptableObject& entry) { return entry.mission == mission; });
  return found == shownEnd ? nullptr : &*found;
}

void MissionsManager::UpdateMission() {
  engine::GameObject* parent = missionParent.get();
  if (parent) {
    // Old rows go before the checks below, so an empty set list leaves an empty panel and not
    // yesterday's missions.
    for (engine::Transform* child : parent->transform().children()) engine::Destroy(child->gameObject());
  }
  if (!parent || !missionTemplate || missionStructs.empty()) return;
  const auto& offered = missionStructs[static_cast<size_t>(CurrentSetIndex())].missionScriptableObjects;
  int shownRows = 0;
  for (size_t i = 0; i < offered.size() && i < kShownMissions; ++i) {
    const MissionScriptableObject& entry = offered[i];
    if (IsDone(entry.mission)) continue;
    engine::GameObject& row = engine::Instantiate(*missionTemplate, &parent->transform());
    // Only rows actually placed advance the position, so a finished mission leaves no gap. At a
    // pitch of 110 the rows sit at 0, -110 and -220.
    if (auto* rect = row.GetComponent<engine::RectTransform>())
      rect->anchoredPosition.y = -rowPitch * static_cast<float>(shownRows++);
    MissionTemplate* shown = row.GetComponent<MissionTemplate>();
    if (!shown) continue;
    shown->mission = entry.mission;
    if (engine::Text* heading = shown->headingText.get()) heading->text = entry.headingText;
    shown->ShowProgress(Progress(entry.mission), entry.goalCount);
    currentMission.push_back(*shown);
  }
}

void MissionsManager::NextMission() {
  const int reached = PlayerPref::MissionReached();
  // With three sets, 0 leads to 1, 1 to 2, and 2 back to 0. The size is cast before subtracting,
  // so an empty list gives -1 and the result is 0.
  const int next = reached < static_cast<int>(missionStructs.size()) - 1 && reached >= 0 ? reached + 1 : 0;
  PlayerPref::SetMissionReached(next);
  // A mission is a goal for its day: when its set comes round again it starts from nothing.
  if (!missionStructs.empty()) ClearProgress(missionStructs[static_cast<size_t>(CurrentSetIndex())]);
  UpdateMission();
}

// Clears the whole set, not just the three on offer. Keys belong to the mission and not to the
// set, so a mission that was also in the previous set starts over too.
void MissionsManager::ClearProgress(const MissionStruct& set) {
  engine::PlayerPrefs::Batch together;
  for (const MissionScriptableObject& entry : set.missionScriptableObjects) {
    engine::PlayerPrefs::DeleteKey(DoneKey(entry.mission));
    engine::PlayerPrefs::DeleteKey(ProgressKey(entry.mission));
  }
}

void MissionsManager::OnPlayAction(AchievementName action) {
  if (missionStructs.empty()) return;
  const auto& offered = missionStructs[static_cast<size_t>(CurrentSetIndex())].missionScriptableObjects;
  bool finished = false;
  for (size_t i = 0; i < offered.size() && i < kShownMissions; ++i) {
    const MissionScriptableObject& entry = offered[i];
    // Skipping finished missions is what keeps a reward from being paid twice in a day.
    if (entry.goal != action || IsDone(entry.mission)) continue;
    // Capped at the goal: 2 of 3 becomes 3, and a stored 5 against a goal since lowered to 3 also
    // becomes 3 and finishes.
    const int progress = std::min(Progress(entry.mission) + 1, entry.goalCount);
    engine::PlayerPrefs::Batch together;
    engine::PlayerPrefs::SetInt(ProgressKey(entry.mission), progress);
    if (progress < entry.goalCount) continue;
    engine::PlayerPrefs::SetInt(DoneKey(entry.mission), 1);
    PayReward(AchievementRewardType::Coins, entry.rewardAmount);
    finished = true;
  }
  // Rebuilt once after the loop, even when one action finishes several missions.
  if (finished) UpdateMission();
}

}  // namespace game
