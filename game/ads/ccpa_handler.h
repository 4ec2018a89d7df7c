#pragma once
// The first scene's consent step: on a first launch it runs the consent flow through UMPConsentManager,
// records under "CCPA" that the flow has completed, and then reveals the splash elements one by one.
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class GameObject;
}

namespace game {

class CCPAHandler : public engine::Component {
 public:
  inline static CCPAHandler* Instance = nullptr;

  std::vector<engine::Ref<engine::GameObject>> splashItems;
  std::string TermsOfServiceUrl, PrivacyPolicyUrl;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  static bool CheckCCPAStatus();
  static void SetCCPAStatus(int val);
  void ConsentCallback(int consentIndex);
  void ShowSplashItems();
  void ShowCCPAPopup();
  void ShowConsentWithdrawPopup();

 private:
  engine::Routine FirstFrame();
  engine::Routine InitWithDelay();
  engine::Routine ShowSplashItemsWithDelay();

  int listener_ = 0;
};

}  // namespace game
