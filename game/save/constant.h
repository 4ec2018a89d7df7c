#pragma once
// Process-wide flags through which the ad, analytics and device subsystems talk without references.
// Nothing here is stored: every launch starts from these values.
#include <chrono>
#include <string>

namespace game {

class Constant {
 public:
  Constant() = delete;

  inline static bool isAdmobInitialized = false;
  inline static bool onLoadingLoadFlag = false;
  inline static bool canBlockAppOpenAd = false;
  inline static std::string PlacementforAds;

  // Remote configuration overwrites these once it arrives; until then the defaults hold.
  inline static bool ifUserGeoIsCN = false;
  inline static bool canShowGARemoteAppOpenAd = true;
  inline static bool canShowGARemoteLoadingAd = true;
  inline static bool forceShowOnLowMemory = true;
  inline static bool noAdCriticalMem = true;
  inline static bool canShowAlternateIAdGARemote = false;
  inline static bool inventory_rv = true;
  inline static bool showCPAd = false;
  inline static int AIDifficultyIncrease = 0;
  inline static float AI_Noise_Hearing = 1.f;

  inline static bool isLowEndDevice = false;
  inline static float explicitPlayerCameraFar = -100.f;
  inline static float explicitSecondaryCameraFar = -100.f;
  // Never set back to false: true from the first scene load on.
  inline static bool isComingFromSplash = false;

  // Asks the platform afresh each time; no request goes out.
  static bool isInternetReachable();
  static bool IsInternetReacheable();

  // RFC 1123 in English: "ddd, dd MMM yyyy HH:mm:ss GMT".
  static std::string ConvertDateTimeToString(std::chrono::system_clock::time_point dateTime);
  // Accepts only the form written above; any other text gives the current time.
  static std::chrono::system_clock::time_point ConverStringToDateTime(const std::string& dateTime);
};

}  // namespace game
