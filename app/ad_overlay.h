#pragma once
// What the local ads network puts on screen: a full-screen ad is a panel with its countdown and a close
// button, the banner a strip at the bottom, a consent form a panel with its answer buttons. Built as widgets on
// a canvas above every scene, so the window draws them and a session script sees and taps them.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace sdk {
class LocalAdsNetwork;
class LocalConsentService;
}  // namespace sdk

namespace app {

class AdOverlay : public engine::Component {
 public:
  // Builds the overlay in `scene` for these services; it survives scene loads.
  static AdOverlay& Build(engine::Scene& scene, sdk::LocalAdsNetwork& network, sdk::LocalConsentService& consent);

  void LateUpdate() override;

 private:
  sdk::LocalAdsNetwork* network_ = nullptr;
  sdk::LocalConsentService* consent_ = nullptr;
  engine::Ref<engine::GameObject> adPanel_, banner_, consentPanel_, privacyPanel_;
  engine::Ref<engine::Text> adTitle_, countdown_;
};

}  // namespace app
