/*
 * Decides whether enough game time has passed since the last ad closed. Ordinary full-screen ads
 * and app-open ads each have their own close time and cooldown, so closing one kind does not delay
 * the other. Init has to run before the first check, or the zero close times refuse ads during the
 * opening seconds.
 */
#include "game/common/ad_frequncy_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {
namespace {

// The texts name 6 seconds whatever the cooldown is.
constexpr const char* kTooSoon = "It's been less than 6 seconds since the last ad. Skipping this ad.";
constexpr const char* kLongEnough = "It's Greater than 6 seconds since the last ad. Skipping this ad.";

float Now() { return engine::Time::time(); }

}  // namespace

float AdFrequncyManager::COOLDOWN_DURATION = 6.f;
float AdFrequncyManager::lastAdCloseTime = 0.f;
float AdFrequncyManager::appOpenAdFrequncyTime = 6.f;
float AdFrequncyManager::appOpenlastAdCloseTime = 0.f;

void AdFrequncyManager::Init() {
  // Backdated by a whole cooldown: at time 0 this stores -6, and 0 - (-6) meets the 6 second
  // minimum.
  lastAdCloseTime = Now() - COOLDOWN_DURATION;
  appOpenlastAdCloseTime = Now() - appOpenAdFrequncyTime;
}

void AdFrequncyManager::OnAdClosed() { lastAdCloseTime = Now(); }

void AdFrequncyManager::OnAdClosedAppOpen() { appOpenlastAdCloseTime = Now(); }

bool AdFrequncyManager::CanShowAd() {
  // The limit is inclusive: after a close at 10 s, 15.9 s refuses and 16 s passes.
  const bool can = Now() - lastAdCloseTime >= COOLDOWN_DURATION;
  engine::EngineLog::Info(can ? kLongEnough : kTooSoon);
  return can;
}

bool AdFrequncyManager::CanShowAppOpenAd() {
  if (Now() - appOpenlastAdCloseTime >= appOpenAdFrequncyTime) return true;
  engine::EngineLog::Info(kTooSoon);
  return false;
}

}  // namespace game
