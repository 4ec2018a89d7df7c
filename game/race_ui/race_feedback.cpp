/*
 * Looks up the manager at the moment of each call and holds no pointer to it; a call made while
 * the manager is absent is dropped, not queued for later.
 */
#include "game/race_ui/race_feedback.h"

#include <string>

#include "game/analytics/analytics.h"

namespace game::race_feedback {

void DesignEvent(std::string_view name) {
  if (Analytics* analytics = Analytics::Instance()) analytics->LogDesignEvent(name);
}

void ProgressionEvent(sdk::ProgressionStatus status, int levelIndex) {
  if (Analytics* analytics = Analytics::Instance()) {
    analytics->LogProgressionEvent(status, "Episode1", "level" + std::to_string(levelIndex + 1));
  }
}

void Play(SoundManager::Sound sound) {
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayAudioClip(sound);
}

}  // namespace game::race_feedback
