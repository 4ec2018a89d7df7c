#pragma once
// The garage screens' fire-and-forget calls, each skipped when its player or label is absent.
#include <string>

#include "game/race_ui/garage_audio_manager.h"
#include "game/race_ui/toast.h"

namespace game::garage_feedback {

inline void ShowToast(const std::string& message, float hideDelay) {
  if (Toast* toast = Toast::current) toast->Show(message, hideDelay);
}

inline void PlayUpgradeClip() {
  if (GarageAudioManager* audio = GarageAudioManager::Instance) audio->PlayClip(audio->upgradeClip);
}

inline void PlayClickClip() {
  if (GarageAudioManager* audio = GarageAudioManager::Instance) audio->PlayClip(audio->buttonClickCLip);
}

}  // namespace game::garage_feedback
