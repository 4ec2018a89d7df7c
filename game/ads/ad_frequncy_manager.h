#pragma once
// The cooldown clock that spaces full-screen ads apart.

namespace game {

class AdFrequncyManager {
 public:
  AdFrequncyManager() = delete;

  // Minimum seconds of game time after a full-screen ad; remote configuration may replace it.
  static float COOLDOWN_DURATION;
};

}  // namespace game
