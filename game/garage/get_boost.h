#pragma once
// The offer before some races: two extra nitro charges for watching a rewarded ad, or skip.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class GetBoost : public engine::Component {
 public:
  static constexpr int kNitrosGranted = 2;

  std::string messageOnNitroAdded = "Nitros Added Sucessfully";
  engine::Ref<engine::Button> rAdButton, skip;
  engine::Ref<engine::GameObject> getBoostPannel;
  engine::Ref<engine::Text> levelNum;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void NitroReward();
  void OnWatchedNitroSucessfull();
  void NitroOnAdShown();
  void NitroAdNotShown();
  void DestroyThis();

 private:
  engine::ListenerId adListener_ = 0, skipListener_ = 0;
};

}  // namespace game
