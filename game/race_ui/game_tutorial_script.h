#pragma once
// The two in-race tutorials: swipe to steer and swipe to fly. A trigger on the track starts one, the
// player's control steps complete it, and the stored key keeps it from being shown again. The flight
// tutorial runs the game at half speed until the car is on its wings.
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class Movements;

enum class TutorialType { None = 0, SwipeToNavitage = 1, SwipeToFlight = 2 };

class GameTutorialScript : public engine::Component {
 public:
  std::string hasKeySwipeToNavitage = "hasKeySwipeToNavitage";
  std::string hasKeySwipeToFlight = "hasKeySwipeToFlight";
  engine::Ref<engine::GameObject> swipeToNavitage, swipeToFlight;
  engine::Ref<engine::GameObject> eventSender;
  engine::Ref<engine::GameObject> returnBackOnTrack;
  engine::Ref<Movements> playerMovementScript;
  TutorialType tutorialStarted = TutorialType::None;
  bool isStarted = false;
  bool isCompleted = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // One tutorial per run: later calls are ignored.
  void StartStartTutorial(TutorialType hashKey);
  void StartSwipeToNavitage();
  void StartSwipeToFlight();
  // For scene bindings: hides the waiting marker unless the tutorial is done.
  void TutorialCompleted();
  // The player's report of one control step.
  void TutorialCompleted(float swipeThreshold, bool wingsOn);
  void TutorialStatusChanged(const std::string& t_Name);
  bool TutorialPlayed(const std::string& t_Name) const;
  void SetResetDeviation(bool isSet);
  void EnableBackOnTrackBack();
  void DisableBackOnTrackBack();
  void DisabledTutorialUI();

 private:
  void StopListening();

  engine::ListenerId tutorialListener_ = 0;
};

}  // namespace game
