#pragma once
// Writes "V" and the application's version into the label on its object.
#include "engine/scene/component.h"

namespace game {

class VersionUpdate : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
