/*
 * Measures the machine once at start, picks a tier and applies its limits through engine-wide
 * quality settings and the shared Constant fields. The measurements must come first, because the
 * tier predicates read the fields that UpdateDeviceInfo fills. After that the object only reacts:
 * pause and focus changes raise flags, and OnLowMemory consults them before it unloads anything.
 * The static state has one owner, so a duplicate component removes itself in Awake and neither
 * listens nor measures.
 */
#include "game/device/render_settings_manager.h"

#include <random>
#include <utility>

#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/device/quality_settings.h"
#include "engine/device/system_info.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/analytics.h"
#include "game/save/constant.h"

namespace game {
namespace {

constexpr int64_t kMB = 1024 * 1024;
constexpr float kLowMemoryPauseMin = 4.f;
constexpr float kLowMemoryPauseMax = 6.f;

// The limit counts halvings, so a larger number means coarser textures and `Limit() < x` means
// "sharper than x".
int Limit() { return engine::QualitySettings::globalTextureMipmapLimit(); }
void SetLimit(int limit) { engine::QualitySettings::SetGlobalTextureMipmapLimit(limit); }

}  // namespace

std::string_view ToString(DeviceTier tier) {
  switch (tier) {
    case DeviceTier::Undecided: return "undecided";
    case DeviceTier::SkipOptimization: return "skip optimization";
    case DeviceTier::Unchanged: return "unchanged";
    case DeviceTier::MidTier: return "mid-tier";
    case DeviceTier::VeryLow: return "very low";
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when a new
  // tier lacks a name.
  return "undecided";
}

void RenderSettingsManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  delays_.Seed(std::random_device{}());
}

void RenderSettingsManager::OnEnable() {
  if (instance != this) return;
  lowMemoryListener_ = engine::Application::lowMemory().AddListener([this] { OnLowMemory(); });
  pauseListener_ = engine::Application::pauseChanged().AddListener([this](bool paused) { OnApplicationPause(paused); });
  focusListener_ =
      engine::Application::focusChanged().AddListener([this](bool focused) { OnApplicationFocus(focused); });
}

void RenderSettingsManager::OnDisable() {
  // OnDestroy runs this again, so each id is swapped for 0 and an id already removed is not handed
  // over twice.
  engine::Application::lowMemory().RemoveListener(std::exchange(lowMemoryListener_, 0));
  engine::Application::pauseChanged().RemoveListener(std::exchange(pauseListener_, 0));
  engine::Application::focusChanged().RemoveListener(std::exchange(focusListener_, 0));
}

void RenderSettingsManager::Start() {
  if (instance == this) CalculateSystemScore();
}

void RenderSettingsManager::OnDestroy() {
  OnDisable();
  // A duplicate being destroyed must not clear the pointer to the surviving instance.
  if (instance == this) instance = nullptr;
}

bool RenderSettingsManager::CanShowAdOnLowMemory(int requiredMem) {
  // Free memory is read only after an accepted warning. From then on the test is strict: a request
  // for 100 MB with exactly 100 free is refused, and an unknown amount, read as 0, refuses even a
  // request for 0.
  if (Constant::forceShowOnLowMemory || !onLowOnMemory) return true;
  const bool enough = requiredMem < GetAvailableMemory();
  engine::EngineLog::Info(enough ? "We have enough memory to show an ad" : "We don't have enough memory to show an ad");
  return enough;
}

int RenderSettingsManager::GetAvailableMemory() const {
  // Divides before narrowing, since a byte count can exceed an int; a partial megabyte is dropped.
  return static_cast<int>(engine::SystemInfo::readings().Memory().availableBytes / kMB);
}

bool RenderSettingsManager::IsMidTierDevice() const {
  const double ram = totalRam;
  // Both ends are exclusive: 3072 MB reads as 3.072 and is inside, 2048 MB reads as 2.048 and is
  // not.
  return ram > 2.3 && ram < 4.4;
}

bool RenderSettingsManager::IsVeryLowEndDevice() const { return static_cast<double>(totalRam) < 2.3; }

bool RenderSettingsManager::IsLowEndDevice() const {
  return engine::SystemInfo::graphicsMemorySize() < kSmallGraphicsMemoryMB;
}

bool RenderSettingsManager::ShouldSkipOptimization() const {
  // Both conditions must hold: 4096 MB with 1024 MB of graphics memory passes, but with 512 MB it
  // goes on to the scoring.
  return static_cast<double>(totalRam) >= 3.5 && static_cast<double>(gpuMem) >= 0.8;
}

void RenderSettingsManager::SetAndroidFrameRateTo(int target) { engine::Application::SetTargetFrameRate(target); }

void RenderSettingsManager::LowerTextureLimit(TextureSizes textureSizes) {
  const int wanted = static_cast<int>(textureSizes);
  // With the limit at 2 and Half (1) wanted, an ordinary GPU stays at 2, while a small one is set
  // to 1.
  if (IsLowEndDevice() || Limit() < wanted) SetLimit(wanted);
}

void RenderSettingsManager::IncreaseTextureQualityLimitByOneStepUpTo(TextureSizes limit) {
  // Raising the limit makes textures coarser: with Quater as the bound, repeated calls go 0, 1, 2
  // and then stay.
  if (Limit() < static_cast<int>(limit)) SetLimit(Limit() + 1);
}

void RenderSettingsManager::SetQualityForMidTierDevice() {
  LowerTextureLimit(TextureSizes::Half);
  OptimizeGameplay();
}

void RenderSettingsManager::DisableAnisotropicTextureAndVSync() {
  using engine::QualitySettings;
  if (QualitySettings::anisotropicFiltering() != engine::AnisotropicFiltering::Disable) {
    QualitySettings::SetAnisotropicFiltering(engine::AnisotropicFiltering::Disable);
  }
  if (QualitySettings::vSyncCount() > 0) QualitySettings::SetVSyncCount(0);
}

void RenderSettingsManager::HandleOnLowOptimization() {
  // Set before the branch because the milder path below has no frame cap of its own.
  SetAndroidFrameRateTo(kLowFrameRate);
  if (IsVeryLowEndDevice() || IsLowEndDevice()) {
    HandleVeryLowMemoryDevice();
    return;
  }
  IncreaseTextureQualityLimitByOneStepUpTo(TextureSizes::Quater);
  OptimizeGameplay();
}

void RenderSettingsManager::UpdateDeviceInfo() {
  using engine::SystemInfo;
  deviceModel = SystemInfo::deviceModel();
  totalRam = static_cast<float>(SystemInfo::systemMemorySize()) / 1000.f;
  gpuMem = static_cast<float>(SystemInfo::graphicsMemorySize()) / 1000.f;
  _deviceProcessorCount = static_cast<float>(SystemInfo::processorCount());
  _deviceProcessorFrequency = static_cast<float>(SystemInfo::processorFrequency()) / 1000.f;
  // 2000 MHz, 3000 MB, 8 processors and 1000 MB of graphics memory give 2 * (3 * 8) + 8 * 1 = 56.
  // A clock reported as 0 leaves only the last term, 8, which falls under the lowest threshold.
  machineScore = _deviceProcessorFrequency * (totalRam * _deviceProcessorCount) + _deviceProcessorCount * gpuMem;
}

void RenderSettingsManager::CalculateSystemScore() {
  isLowEndDevice = false;
  UpdateDeviceInfo();
  // Plentiful memory wins outright; the score is not consulted.
  if (ShouldSkipOptimization()) {
    tier = DeviceTier::SkipOptimization;
    tierReason = "at least 3.5 GB of memory and 0.8 GB of graphics memory";
    return;
  }
  OptimizeForDevice();
}

void RenderSettingsManager::OptimizeForDevice() {
  const double ram = totalRam;
  // The first matching rule decides. The reason texts carry 20 and 50 as literals, so they need to
  // change along with the two score fields.
  if (ram <= 2.2 || machineScore < lowTierDeviceScore) {
    tierReason = ram <= 2.2 ? "2.2 GB of memory or less" : "machine score below 20";
    HandleVeryLowMemoryDevice();
  } else if (IsLowEndDevice() || machineScore < minimumDeviceScore) {
    const std::string weak = IsLowEndDevice() ? "graphics memory below 500 MB" : "machine score below 50";
    // A weak device: only one in the middle band with a modest GPU gets away with the mid-tier handling.
    if (IsMidTierDevice() && static_cast<double>(gpuMem) <= 1.2) {
      tierReason = weak + ", with 2.3 to 4.4 GB of memory";
      tier = DeviceTier::MidTier;
      SetQualityForMidTierDevice();
    } else {
      // Graphics memory above 1.2 GB rules out the small-GPU reason, so that text goes with the
      // score reason.
      tierReason =
          weak + (IsMidTierDevice() ? ", more than 1.2 GB of graphics memory" : ", memory outside 2.3 to 4.4 GB");
      HandleVeryLowMemoryDevice();
    }
  } else if (IsMidTierDevice()) {
    tierReason = "2.3 to 4.4 GB of memory";
    tier = DeviceTier::MidTier;
    SetQualityForMidTierDevice();
  } else {
    // For example, 6 GB of memory with 0.6 GB of graphics memory and a score of 100: too little
    // graphics memory to skip, too much memory for the middle band.
    tierReason = "strong score and graphics memory, memory outside the mid-tier band";
    tier = DeviceTier::Unchanged;
  }
}

void RenderSettingsManager::HandleVeryLowMemoryDevice() {
  tier = DeviceTier::VeryLow;
  isLowEndDevice = true;
  Constant::explicitPlayerCameraFar = kPlayerCameraFar;
  Constant::explicitSecondaryCameraFar = kSecondaryCameraFar;
  SetAndroidFrameRateTo(kLowFrameRate);
  LowerTextureLimit(TextureSizes::Half);
  OptimizeGameplay();
  // Raised last, so listeners find the tier, camera distances and limits already in place.
  onLowOnMemoryEvent.Invoke();
}

void RenderSettingsManager::OptimizeGameplay() {
  // Mid-tier devices set this flag too, whereas the class's own isLowEndDevice is set only by the
  // very-low handling.
  Constant::isLowEndDevice = true;
  StartCoroutine("ShowPerformancePopup", ShowPerformancePopup());
}

engine::Routine RenderSettingsManager::ShowPerformancePopup() {
  co_await engine::WaitForSeconds{kPopupDelay};
  if (engine::GameObject* popup = performancePopup.get()) popup->SetActive(true);
  co_await engine::WaitForSeconds{kPopupSeconds};
  // The reference is resolved again after each wait, because the popup can be destroyed in the
  // meantime.
  if (engine::GameObject* popup = performancePopup.get()) popup->SetActive(false);
}

void RenderSettingsManager::OnLowMemory() {
  // A warning that arrives now is dropped, not queued for later.
  if (appWentInBackground || applicationLostFocus || lowOnMemorySet) return;
  // Raised before the unloading, so a further warning during the work is turned away by the check
  // above.
  lowOnMemorySet = true;
  engine::Resources::UnloadUnusedAssets();
  onLowOnMemory = true;
  if (Analytics* analytics = Analytics::Instance())
    analytics->LogDesignEvent("RenderSettings:OnLowMemory:OptimizingMemory");
  StartCoroutine(EndLowMemoryReaction(delays_.Range(kLowMemoryPauseMin, kLowMemoryPauseMax)));
}

engine::Routine RenderSettingsManager::EndLowMemoryReaction(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Only the pause between reactions ends here; onLowOnMemory stays set, so ad requests keep being
  // measured against free memory.
  lowOnMemorySet = false;
}

void RenderSettingsManager::OnApplicationPause(bool paused) {
  if (paused) {
    engine::EngineLog::Info("Application paused");
    appWentInBackground = true;
    return;
  }
  engine::EngineLog::Info("Application resumed");
  // The flag outlasts the resume by the grace period, so warnings that come with the return are
  // still ignored. A resume without an earlier pause schedules nothing.
  if (appWentInBackground) Invoke("ClearBackground", kReturnGrace, [this] { appWentInBackground = false; });
}

void RenderSettingsManager::OnApplicationFocus(bool focused) {
  if (!focused) {
    engine::EngineLog::Info("Application lost focus");
    applicationLostFocus = true;
    return;
  }
  engine::EngineLog::Info("Application gained focus");
  // Kept apart from the pause flag, since focus can be lost without a pause; OnLowMemory needs
  // both to be down.
  if (applicationLostFocus) Invoke("ClearLostFocus", kReturnGrace, [this] { applicationLostFocus = false; });
}

}  // namespace game
