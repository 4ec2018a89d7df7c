/*
 * Maps an ad lifecycle number to the text sent to analytics, in two stages. The number first
 * selects a member name by its position in a table; that name then either matches a fixed
 * exception or is read for a format and an action, joined as "Admob:format:action". The rules look
 * at the text alone, so the spelling of a new or renamed member decides its event name. A number
 * out of range gives an empty name at the first stage, which passes through the second and stops
 * the send. No state is kept between calls.
 */
#include "game/ads/admob_ga_events.h"

#include <array>
#include <utility>

#include "game/analytics/analytics.h"

namespace game {
namespace {

// Position is the only link to the enumeration: entry 25 has to be "InterstitialAdNoInventory"
// because that enumerator has the value 25. Inserting or reordering in one list alone still
// compiles if the count fits, but sends events under the wrong names. One string too many fails to
// compile; one too few leaves the last entry empty, and that event is not sent.
constexpr std::array<std::string_view, kAdmobGAEventCount> kMembers{"Initializing",
                                                                    "Initialized",
                                                                    "LoadOnLoadingInterstitialAd",
                                                                    "OnLoadingInterstitialAdLoaded",
                                                                    "ShowOnLoadingInterstitialAd",
                                                                    "OnLoadingInterstitialAdWillDisplay",
                                                                    "OnLoadingInterstitialAdDisplayed",
                                                                    "OnLoadingInterstitialAdNoInventory",
                                                                    "OnLoadingInterstitialAdClicked",
                                                                    "OnLoadingInterstitialAdClosed",
                                                                    "LoadInterstitialAd",
                                                                    "LoadVideoAd",
                                                                    "LoadRewardedAd",
                                                                    "InterstitialAdLoaded",
                                                                    "VideoAdLoaded",
                                                                    "RewardedAdLoaded",
                                                                    "ShowInterstitialAd",
                                                                    "ShowVideoAd",
                                                                    "ShowRewardedAd",
                                                                    "InterstitialAdWillDisplay",
                                                                    "VideoAdWillDisplay",
                                                                    "RewardedAdWillDisplay",
                                                                    "InterstitialAdDisplayed",
                                                                    "VideoAdDisplayed",
                                                                    "RewardedAdDisplayed",
                                                                    "InterstitialAdNoInventory",
                                                                    "VideoAdNoInventory",
                                                                    "RewardedAdNoInventory",
                                                                    "RewardedAdStarted",
                                                                    "RewardedAdReward",
                                                                    "InterstitialAdClicked",
                                                                    "VideoAdClicked",
                                                                    "RewardedAdClicked",
                                                                    "InterstitialAdClosed",
                                                                    "VideoAdClosed",
                                                                    "RewardedAdClosed",
                                                                    "AdaptersInitialized",
                                                                    "AdaptersNotInitialized",
                                                                    "RewardedAdPaidEvent",
                                                                    "InterstitialAdPaidEvent",
                                                                    "LoadingInterstitialAdPaidEvent",
                                                                    "AppOpenAdLoaded",
                                                                    "AppOpenAdNoInventory",
                                                                    "AppOpenAdClosed",
                                                                    "AppOpenAdDisplayed",
                                                                    "ShowAppOpenAd",
                                                                    "AppOpenAdWillDisplay",
                                                                    "LoadAppOpenAd",
                                                                    "OnLoadingAdLoaded",
                                                                    "OnLoadingAdNoInventory",
                                                                    "OnLoadingAdClosed",
                                                                    "OnLoadingAdDisplayed",
                                                                    "ShowOnLoadingAd",
                                                                    "OnLoadingAdWillDisplay",
                                                                    "LoadOnLoadingAd",
                                                                    "OnLoadingAdClicked",
                                                                    "BannerAdLoaded",
                                                                    "BannerAdNoInventory",
                                                                    "BannerAdClosed",
                                                                    "BannerAdDisplayed",
                                                                    "BannerAdShow",
                                                                    "BannerADWillDisplay",
                                                                    "BannerAdRequest",
                                                                    "BannerAdClicked"};

// Whole names that the rules below would misread. "LoadingInterstitialAdPaidEvent" starts with
// "Load" and contains "InterstitialAd", so without its row it would become "Admob:iAd:Request",
// the same as LoadInterstitialAd. The four initialization names hold no format or action word and
// would all end up as "Admob:BannerAd:".
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kExceptions{{
    {"Initializing", "Admob:Initializing"},
    {"Initialized", "Admob:Initialized"},
    {"AdaptersInitialized", "Admob:Adapters:Initialized"},
    {"AdaptersNotInitialized", "Admob:Adapters:NotInitialized"},
    {"LoadingInterstitialAdPaidEvent", "Admob:iAdOnLoading:LoadingPaidEvent"},
}};

// The trailing words a member may end with, longest first where one ends another.
constexpr std::array<std::string_view, 9> kActions{"WillDisplay", "Displayed", "NoInventory", "PaidEvent", "Loaded",
                                                   "Clicked",     "Closed",    "Started",     "Reward"};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The first match wins, so the order matters: "OnLoadingInterstitialAdClosed" also contains
// "InterstitialAd" and would be reported as iAd if that test came first. BannerAd is the fallback
// rather than a match, which also covers "BannerADWillDisplay" with its capital D.
std::string_view Format(std::string_view member) {
  if (Contains(member, "OnLoadingInterstitialAd")) return "iAdOnLoading";
  if (Contains(member, "OnLoadingAd")) return "OnLoadingAd";
  if (Contains(member, "InterstitialAd")) return "iAd";
  if (Contains(member, "VideoAd")) return "vAd";
  if (Contains(member, "RewardedAd")) return "rAd";
  if (Contains(member, "AppOpenAd")) return "AppOpenAd";
  return "BannerAd";
}

// Prefixes are tested before endings, and only at the very start: "LoadOnLoadingAd" gives
// "Request", while "OnLoadingAdLoaded" begins with "On" and goes on to give "Loaded". The two
// banner names carry their verb at the end, where kActions has no entry for it, so they are
// compared whole. A name that fits nothing gives an empty action.
std::string_view Action(std::string_view member) {
  if (member.starts_with("Load") || member == "BannerAdRequest") return "Request";
  if (member.starts_with("Show") || member == "BannerAdShow") return "ShowCall";
  for (std::string_view action : kActions) {
    if (member.ends_with(action)) return action;
  }
  return {};
}

}  // namespace

// The returned view points at a string literal in kMembers, so callers may keep it without
// copying.
std::string_view MemberName(AdmobGAEvents event) {
  const int index = static_cast<int>(event);
  // An enum value can be cast from a number outside the list, so both ends are checked before the
  // unsigned conversion: -1 would turn into a huge index, and 64 is the first position past the
  // end.
  if (index < 0 || index >= kAdmobGAEventCount) return {};
  return kMembers[static_cast<size_t>(index)];
}

// For example, value 29 selects "RewardedAdReward", matches no exception, and splits into rAd and
// Reward, giving "Admob:rAd:Reward".
std::string DesignEventName(AdmobGAEvents event) {
  const std::string_view member = MemberName(event);
  if (member.empty()) return {};
  // Compared whole, not by substring: "InterstitialAdPaidEvent" is part of an exception's name but
  // does not match it, and so becomes "Admob:iAd:PaidEvent" by the general rules.
  for (const auto& [name, eventName] : kExceptions) {
    if (member == name) return std::string(eventName);
  }
  return "Admob:" + std::string(Format(member)) + ":" + std::string(Action(member));
}

void AdmobGA_Helper::GA_Log(AdmobGAEvents log) {
  const std::string name = DesignEventName(log);
  // LogGAEvent passes on whatever text it is given, so an empty name has to be stopped here.
  if (!name.empty()) LogGAEvent(name);
}

void AdmobGA_Helper::LogGAEvent(std::string_view log) {
  // With no Analytics instance the event is dropped; nothing here holds it back for a later send.
  if (Analytics* analytics = Analytics::Instance()) analytics->LogDesignEvent(log);
}

}  // namespace game
