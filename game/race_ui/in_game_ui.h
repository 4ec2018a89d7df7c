#pragma once
// The controller of one race in the gameplay scene: the start tap, the in-race widgets, the end-of-race
// panels and their rewards. It moves no car; the vehicle controller and the player's contact handler
// report finishing and crashing by calling into it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/race_start.h"
#include "game/vehicle/movements.h"

namespace game {

class FinishPointChecker;
class SmoothFollowCamera;

class InGameUI : public engine::Component {
 public:
  // Raised by the start tap; cars start their engines and the camera ends its orbit.
  inline static engine::Event<>& GameStart = RaceStart::GameStart;
  inline static InGameUI* instance = nullptr;

  struct Leaderboard {
    engine::Ref<engine::GameObject> obj;
    std::string carName;
    float distance = 0.f;  // path still to go
    engine::Ref<Movements> movement;
    engine::Ref<engine::Text> positionText;  // the car's own label above it
    std::string sfx;
  };

  engine::Ref<engine::Button> startButton, restartGameplayButton, restartButton, onRestart, reviveButton;
  engine::Ref<engine::Image> progressionBar;
  engine::Ref<engine::Image> timerProgressionBarFill;  // the flight timer bar
  engine::Ref<engine::Text> positionText;
  engine::Ref<engine::Text> positionText2, positionText3;  // the player's position and its suffix
  engine::Ref<engine::Text> distanceLeft;
  engine::Ref<engine::Button> mushroomButton;
  engine::Ref<engine::Text> mushroomCountText;
  int mushroomCount = 0;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> LevelComplete, LevelFail, FailPanel, NitroPanel, inGameUI, countDownCanvas,
      vintageScreen, timerProgression;
  engine::Ref<SmoothFollowCamera> smoothFollowCamera;
  engine::Vector3 revivePosition{0.f};
  engine::Quaternion reviveRotation = engine::Quat::identity;
  bool crashed = false;
  engine::Ref<FinishPointChecker> finishPointChecker;
  bool gameEnded = false;
  engine::Ref<Movements> playerMovements;
  std::vector<engine::Ref<Movements>> allMovements;
  bool StartMoving = false;
  std::vector<Leaderboard> leaderboard;
  engine::Ref<engine::Text> crashRewardText, failRewardText, completeRewardText;
  engine::Ref<engine::Button> lateDoubleRewardButton, completeDoubleRewardButton;
  engine::Ref<engine::Button> nitroButton;
  engine::Ref<engine::Text> nitroAvailableText;
  // The position-change animation after each landing of the player's car.
  int positionInt = 0;
  std::string sufixForLast, sufixForCurrent;
  engine::Ref<engine::Text> lastPosition, currentPosition, lastPositionSufix, currentPositionSufix;
  engine::Ref<engine::ParticleSystem> positionExplosion, positionPuff;
  engine::Ref<engine::GameObject> fakeLoading, pauseButton, positionContainer, distanceContainer;
  float timeDelay = 0.02f;   // seconds
  float timeElapsed = 0.2f;  // seconds
  int pos = 0;
  bool canUpdatePos = true;
  engine::Ref<engine::GameObject> conffeti;
  int reward = 0;
  bool invokeLevelComplete = false;
  bool invokeLevelFails = false;
  bool startedLoading = false;
  int baseReward = 100;
  int increasePerLevel = 10;
  float growthRate = 1.2f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The level is built: offer the start tap.
  void Initialize();
  void StartButtonUI();
  void StartButton();
  void UpdateLevelText(int levelIndex);

  // The player's car crashed out; the crash panel shows after `panelTime` seconds.
  void End(float panelTime);
  // A late finish; the late-finish panel shows after 0.9 s.
  void EndLateFail();
  // The player's car reached the goal pool: a completion, or a late finish past the race's time limit.
  void PlayerReachedGoal();
  // Game seconds from the start tap to the goal pool before a finish is late: half again as long as the
  // slowest car needs for a race path of `pathLength` at its base speed.
  static float RaceTimeLimit(float pathLength);
  bool FinishedLate() const;
  // A completion: the race is won or placed.
  void Complete();
  // floor(growthRate^(level - 1) * (baseReward + increasePerLevel * (level - 1))) in single precision,
  // saturating at the top of the int range.
  static int CalculateReward(int baseReward, int level, int increasePerLevel, float growthRate);
  void RewardOnCrash();
  void ArmFlightTutorial();

  // Rewarded-ad offers on the result panels and their ad callbacks.
  void Revive();
  void OnWatchedRadSuccessfully();
  void OnAdShown();
  void OnAdNotShown();
  void ReviveButton();
  void DoubleCashOnComplete();
  void DoubleCashOnLate();
  void OnDoubleCashOnCompleteRewarded();
  void OnDoubleCashOnLateRewarded();

  // Leaving the race.
  void NextLevel();
  void HomeButton();
  void Replay();

  void PauseBtnPressed();
  void ResumeButtonPressed();
  void PlayButtonClick();
  void ApplyNitro();
  void NitroBack();
  void MushroomButton();

 private:
  struct ButtonBinding {
    engine::Ref<engine::Button> button;
    engine::ListenerId listener = 0;
  };

  engine::Routine CoverRoutine();
  engine::Routine UpdateLeaderBoard();
  void RebuildLeaderboard(bool withPositionLabels);
  void ShowCarPositions();
  void ShowPlayerPosition();
  void UpdateProgress();
  void MarkRaceEnded();
  engine::Routine FailRoutine(float panelTime);
  engine::Routine LateFailRoutine();
  engine::Routine CompleteRoutine();
  engine::Routine ReviveRoutine();
  engine::Routine ChangeScene(std::string sceneName);
  void RewardedOnLate();
  void CreditDoubleCash(engine::Text* label, engine::Button* button, std::string_view rewardedEvent);
  void Bind(const engine::Ref<engine::Button>& button, void (InGameUI::*action)());

  std::vector<ButtonBinding> bindings_;
  float raceStartedAt_ = 0.f;  // game time of the start tap
};

}  // namespace game
