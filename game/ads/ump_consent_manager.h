#pragma once
// The wrapper of the consent service. A consent back end derives from it and sets `Instance` while it
// lives; without one, withdrawing consent from the settings does nothing.
#include <functional>

#include "engine/scene/component.h"

namespace game {

class UMPConsentManager : public engine::Component {
 public:
  // Receives the consent status number once the withdrawal has ended.
  using ConsentCallback = std::function<void(int)>;

  inline static UMPConsentManager* Instance = nullptr;

  virtual void WihtdrawConsent(ConsentCallback _consentUpdatedCallback) = 0;
};

}  // namespace game
