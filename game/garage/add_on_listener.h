#pragma once
// The part the car-model components share: while enabled they follow the garage's add-on changes, and
// they catch up with what is fitted when they are enabled.
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

class AddOnListener : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Called with the key of the add-on just fitted (empty when catching up).
  virtual void OnUpdateUi(const std::string& key) = 0;

 protected:
  // What an enabled model does to show what is fitted now; runs after it starts listening.
  virtual void CatchUp() { OnUpdateUi(""); }

 private:
  engine::ListenerId listener_ = 0;
};

}  // namespace game
