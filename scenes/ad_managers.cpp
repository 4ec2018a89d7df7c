#include "scenes/ad_managers.h"

#include "engine/scene/game_object.h"
#include "game/ads/admob_ads_manager.h"
#include "sdk/ads/ads_sdk.h"

namespace scenes {

void BuildAdManagers(engine::Scene& scene) {
  if (!game::MediationHandler::Instance) {
    auto& ads = scene.CreateGameObject("AdmobAdsManager").AddComponent<game::AdmobAdsManager>();
    ads.ads = sdk::AdsSdk::Installed();
  }
}

}  // namespace scenes
