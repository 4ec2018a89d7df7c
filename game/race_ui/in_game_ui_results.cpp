// The three ways a race ends (crash, late finish, completion), each handled once, and their rewards.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/common/play_actions.h"
#include "game/common/slide_builder.h"
#include "game/common/upgrade_screen.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/race_feedback.h"
#include "game/race_ui/widget_visibility.h"
#include "game/save/player_pref.h"
#include "game/vehicle/finish_point_checker.h"
#include "game/vehicle/particle_manager.h"

namespace game {
namespace {

constexpr float kLatePanelDelaySeconds = 0.9f;
constexpr float kCompletePanelDelaySeconds = 2.5f;
constexpr int kLastLevelIndexWithoutFlightArming = 3;

void ShowReward(const engine::Ref<engine::Text>& label, int reward) {
  if (engine::Text* text = label.get()) text->text = std::to_string(reward);
}

void Credit(int reward) {
  if (CashManager* wallet = CashManager::instance) wallet->UpdateTotalCash(reward);
}

// Adds one for the event names: level number 4 is reported as "5" here, while ProgressionEvent
// gets the plain 4.
std::string LevelSuffix(int levelIndex) { return std::to_string(levelIndex + 1); }

// Truncates toward zero; late-level rewards pass the int range and stop at its ends.
int SaturatedInt(float value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // The int maximum has no exact float and rounds up to 2147483648, which no longer fits an int.
  // The comparison must therefore include equality; the next lower float, 2147483520, casts
  // without trouble.
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

// With base 100, 10 per level and growth 1.2, level 1 pays 100, level 2 pays 1.2 * 110 = 132, and
// level 3 pays 1.44 * 120 = 172.8, floored to 172. The step count and the linear part are computed
// in 64 bits so that extreme inputs cannot overflow before the result is saturated.
int InGameUI::CalculateReward(int baseReward, int level, int increasePerLevel, float growthRate) {
  const int64_t steps = int64_t{level} - 1;
  const float growth = std::pow(growthRate, static_cast<float>(steps));
  const float base = static_cast<float>(int64_t{baseReward} + int64_t{increasePerLevel} * steps);
  return SaturatedInt(std::floor(growth * base));
}

// The part End and EndLateFail share. Setting invokeLevelFails is what shuts out further end
// reports, so both callers check the flags before they get here.
void InGameUI::MarkRaceEnded() {
  invokeLevelFails = true;
  SetShown(mushroomButton, false);
  SetShown(restartButton, true);
  gameEnded = true;
}

void InGameUI::End(float panelTime) {
  // Either flag means the race has already ended. A repeated report is logged and dropped, so it
  // starts no second panel and pays no second reward; ReviveRoutine clears both flags to allow a
  // new ending.
  if (invokeLevelComplete || invokeLevelFails) {
    engine::Logger::LogError("calling twice level fails");
    return;
  }
  MarkRaceEnded();
  StartCoroutine("FailRoutine", FailRoutine(panelTime));
  SetShown(inGameUI, false);
  if (SlideBuilder* builder = SlideBuilder::current()) builder->Load_iAd();
}

engine::Routine InGameUI::FailRoutine(float panelTime) {
  // The events go out before the wait and the reward only after it, together with the panel. A
  // routine that is stopped during the wait has reported the failure but credited nothing.
  const int level = PlayerPref::LevelNumber();
  race_feedback::ProgressionEvent(sdk::ProgressionStatus::Fail, level);
  race_feedback::DesignEvent("Level:Fail:Episode1:Level" + LevelSuffix(level));
  co_await engine::WaitForSeconds{panelTime};
  SetShown(LevelFail, true);
  ArmFlightTutorial();
  RewardOnCrash();
}

// A crash on a later level points the next garage visit at the flight upgrade, while it can be bought.
void InGameUI::ArmFlightTutorial() {
  const HUD* hud = HUD::Instance;
  const UpgradeScreen* upgrades = UpgradeScreen::current();
  // Any value other than 0 means the tutorial state was set before, and it is not overwritten.
  if (!hud || !upgrades || PlayerPref::FlyUpgradeTutorial() != 0.f) return;
  // A levelForFlightTutorial of 3 still returns here; 4 is the first value that can arm the
  // tutorial.
  if (hud->levelForFlightTutorial <= kLastLevelIndexWithoutFlightArming) return;
  if (upgrades->FlightUpgradesComplete()) return;
  PlayerPref::SetFlyUpgradeTutorial(1.f);
}

void InGameUI::RewardOnCrash() {
  const int full = CalculateReward(baseReward, PlayerPref::LevelNumber(), increasePerLevel, growthRate);
  const Movements* player = playerMovements.get();
  // The share of the full reward that a crash pays: a full 172 with 0.5 reached gives 86, and any
  // fraction is cut off. Without a player car the share is 0, so the panel shows 0.
  const float reached = player ? player->DistanceReached() : 0.f;
  reward = SaturatedInt(static_cast<float>(full) * reached);
  ShowReward(crashRewardText, reward);
  Credit(reward);
}

void InGameUI::EndLateFail() {
  if (invokeLevelComplete || invokeLevelFails) {
    engine::Logger::LogError("calling twice level fails");
    return;
  }
  MarkRaceEnded();
  StartCoroutine("LateFailRoutine", LateFailRoutine());
  SetShown(inGameUI, false);
}

engine::Routine InGameUI::LateFailRoutine() {
  const int level = PlayerPref::LevelNumber();
  race_feedback::ProgressionEvent(sdk::ProgressionStatus::Fail, level);
  co_await engine::WaitForSeconds{kLatePanelDelaySeconds};
  race_feedback::DesignEvent("Level:Fail:Episode1:Level" + LevelSuffix(level));
  SetShown(FailPanel, true);
  // The panel opens with its reward, which the late double-cash offer then reads.
  RewardedOnLate();
}

void InGameUI::RewardedOnLate() {
  // Half the completion reward in whole numbers, rounded down: 133 would pay 66. It is kept in the
  // reward field because OnDoubleCashOnLateRewarded pays that amount again.
  reward = CalculateReward(baseReward, PlayerPref::LevelNumber(), increasePerLevel, growthRate) / 2;
  ShowReward(failRewardText, reward);
  Credit(reward);
}

void InGameUI::Complete() {
  const Movements* player = playerMovements.get();
  const auto& finished = FinishPointChecker::leaderBoardCars;
  // Stays 0 when the player's car is missing or not in the finish list, so the first-place action
  // below is not counted. The list has to contain the player before this call for the place to be
  // found.
  int playerPosition = 0;
  for (size_t k = 0; player && k < finished.size(); ++k) {
    if (finished[k].get() != player) continue;
    const int position = static_cast<int>(k) + 1;
    playerPosition = position;
    if (player->trackPosition) player->trackPosition->text = std::to_string(position);
    if (player->sfxPosition) player->sfxPosition->text = Movements::OrdinalSuffix(position);
  }
  // Comes after the place labels are written, so a repeated report still refreshes them but pays
  // nothing and does not advance the level.
  if (invokeLevelComplete || invokeLevelFails) {
    engine::Logger::LogError("calling twice level complete");
    return;
  }
  invokeLevelComplete = true;
  // Read once before SetLevelNumber raises it: the reward and both events belong to the level just
  // raced, not the next one.
  const int level = PlayerPref::LevelNumber();
  reward = CalculateReward(baseReward, level, increasePerLevel, growthRate);
  ShowReward(completeRewardText, reward);
  {
    // The reward and the level advance reach the store together: a kill between them would pay the
    // level again.
    engine::PlayerPrefs::Batch result;
    Credit(reward);
    race_feedback::ProgressionEvent(sdk::ProgressionStatus::Complete, level);
    race_feedback::DesignEvent("Level:Completed:Episode1:Level" + LevelSuffix(level));
    PlayerPref::SetLevelNumber(level + 1);
    CountPlayAction(AchievementName::CompleteLevel);
    if (playerPosition == 1) CountPlayAction(AchievementName::ClearRaceFirst);
  }
  if (HUD* hud = HUD::Instance) {
    if (engine::ParticleSystem* confetti = hud->confettiSuccess.get()) {
      confetti->gameObject().SetActive(true);
      confetti->Play();
    }
  }
  if (ParticleManager* particles = ParticleManager::Instance) particles->PlaySpark();
  StartCoroutine("CompleteRoutine", CompleteRoutine());
  if (SlideBuilder* builder = SlideBuilder::current()) builder->Load_iAd();
  gameEnded = true;
  SetShown(inGameUI, false);
  if (engine::Text* label = distanceLeft.get()) label->text = "0:M";
}

// Only the panel, its sound and the wing refill wait here. Complete has already credited the
// reward and advanced the level, so leaving during these 2.5 s loses neither.
engine::Routine InGameUI::CompleteRoutine() {
  co_await engine::WaitForSeconds{kCompletePanelDelaySeconds};
  SetShown(LevelComplete, true);
  race_feedback::Play(SoundManager::Sound::Victory);
  if (UpgradeScreen* upgrades = UpgradeScreen::current()) upgrades->FillWings();
}

}  // namespace game
