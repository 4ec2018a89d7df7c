/*
 * Sets the starting length of the full-screen ad cooldown, in seconds.
 */
#include "game/ads/ad_frequncy_manager.h"

namespace game {

float AdFrequncyManager::COOLDOWN_DURATION = 6.f;

}  // namespace game
