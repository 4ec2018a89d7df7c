#pragma once
// The race controller's fire-and-forget calls: analytics events and interface sounds, each skipped when
// its manager is absent.
#include <string_view>

#include "game/race_ui/sound_manager.h"
#include "sdk/analytics/analytics_types.h"

namespace game::race_feedback {

void DesignEvent(std::string_view name);
// "Episode1" and "level" followed by the shown level number (index + 1).
void ProgressionEvent(sdk::ProgressionStatus status, int levelIndex);
void Play(SoundManager::Sound sound);

}  // namespace game::race_feedback
