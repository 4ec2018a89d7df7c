#pragma once
// The cooldown clock that spaces full-screen ads apart, on game time (it stands still while an ad has
// frozen the game).

namespace game {

class AdFrequncyManager {
 public:
  AdFrequncyManager() = delete;

  // Minimum seconds of game time after a full-screen ad; remote configuration may replace it.
  static float COOLDOWN_DURATION;
  static float lastAdCloseTime;
  static float appOpenAdFrequncyTime;
  static float appOpenlastAdCloseTime;

  // Both checks pass straight after this.
  static void Init();
  // A full-screen ad closed normally (a failed show is not a close).
  static void OnAdClosed();
  static void OnAdClosedAppOpen();
  static bool CanShowAd();
  static bool CanShowAppOpenAd();
};

}  // namespace game
