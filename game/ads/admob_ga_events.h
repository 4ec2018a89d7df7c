#pragma once
// Every step of the ad lifecycle as a design event: the members, numbered from 0 in this order, and
// AdmobGA_Helper, which turns one into its "Admob:..." name and sends it.
#include <string>
#include <string_view>

namespace game {

enum class AdmobGAEvents {
  Initializing,
  Initialized,
  LoadOnLoadingInterstitialAd,
  OnLoadingInterstitialAdLoaded,
  ShowOnLoadingInterstitialAd,
  OnLoadingInterstitialAdWillDisplay,
  OnLoadingInterstitialAdDisplayed,
  OnLoadingInterstitialAdNoInventory,
  OnLoadingInterstitialAdClicked,
  OnLoadingInterstitialAdClosed,
  LoadInterstitialAd,
  LoadVideoAd,
  LoadRewardedAd,
  InterstitialAdLoaded,
  VideoAdLoaded,
  RewardedAdLoaded,
  ShowInterstitialAd,
  ShowVideoAd,
  ShowRewardedAd,
  InterstitialAdWillDisplay,
  VideoAdWillDisplay,
  RewardedAdWillDisplay,
  InterstitialAdDisplayed,
  VideoAdDisplayed,
  RewardedAdDisplayed,
  InterstitialAdNoInventory,
  VideoAdNoInventory,
  RewardedAdNoInventory,
  RewardedAdStarted,
  RewardedAdReward,
  InterstitialAdClicked,
  VideoAdClicked,
  RewardedAdClicked,
  InterstitialAdClosed,
  VideoAdClosed,
  RewardedAdClosed,
  AdaptersInitialized,
  AdaptersNotInitialized,
  RewardedAdPaidEvent,
  InterstitialAdPaidEvent,
  LoadingInterstitialAdPaidEvent,
  AppOpenAdLoaded,
  AppOpenAdNoInventory,
  AppOpenAdClosed,
  AppOpenAdDisplayed,
  ShowAppOpenAd,
  AppOpenAdWillDisplay,
  LoadAppOpenAd,
  OnLoadingAdLoaded,
  OnLoadingAdNoInventory,
  OnLoadingAdClosed,
  OnLoadingAdDisplayed,
  ShowOnLoadingAd,
  OnLoadingAdWillDisplay,
  LoadOnLoadingAd,
  OnLoadingAdClicked,
  BannerAdLoaded,
  BannerAdNoInventory,
  BannerAdClosed,
  BannerAdDisplayed,
  BannerAdShow,
  BannerADWillDisplay,
  BannerAdRequest,
  BannerAdClicked,
};
inline constexpr int kAdmobGAEventCount = 64;

// The member's own name ("InterstitialAdNoInventory"); empty outside the enumeration.
std::string_view MemberName(AdmobGAEvents event);
// "Admob:iAd:NoInventory"; empty outside the enumeration.
std::string DesignEventName(AdmobGAEvents event);

class AdmobGA_Helper {
 public:
  AdmobGA_Helper() = delete;
  // Sends the member's design event; a number outside the enumeration sends nothing.
  static void GA_Log(AdmobGAEvents log);
  // Sends a ready name.
  static void LogGAEvent(std::string_view log);
};

}  // namespace game
