#include "scenes/ad_managers.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/admob_ads_manager.h"
#include "game/ads/ump_consent_manager.h"
#include "sdk/ads/ads_sdk.h"
#include "sdk/consent/consent_sdk.h"

namespace scenes {

void BuildAdManagers(engine::Scene& scene) {
  if (!game::MediationHandler::Instance) {
    auto& ads = scene.CreateGameObject("AdmobAdsManager").AddComponent<game::AdmobAdsManager>();
    ads.ads = sdk::AdsSdk::Installed();
  }
  if (!game::UMPConsentManager::Instance) {
    auto& consent = scene.CreateGameObject("UMPConsentManager").AddComponent<game::UMPConsentManager>();
    consent.consent = sdk::ConsentSdk::Installed();
  }
}

game::CCPAHandler& BuildConsentStep(engine::Scene& scene, std::vector<engine::Ref<engine::GameObject>> splashItems) {
  for (const engine::Ref<engine::GameObject>& item : splashItems) {
    if (engine::GameObject* object = item.get()) object->SetActive(false);
  }
  engine::GameObject& object = scene.CreateGameObject("CCPAHandler");
  // The flow outlives the splash: a consent form still being answered when the next scene comes would
  // otherwise have no one to store its outcome, and the question would come back at every launch.
  engine::DontDestroyOnLoad(object);
  auto& handler = object.AddComponent<game::CCPAHandler>();
  handler.splashItems = std::move(splashItems);
  return handler;
}

}  // namespace scenes
