#pragma once
// Makes the audio source on its object obey the sound setting each time the object becomes active.
#include "engine/scene/component.h"

namespace game {

class CrashSoundCheck : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
