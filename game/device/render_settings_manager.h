#pragma once
// Sizes the game to the device it runs on. On its first frame it reads the device's memory, graphics
// memory, processor count and clock (engine::SystemInfo: this machine, or a device profile), scores the
// machine, and on weaker devices lowers the texture resolution, caps the frame rate, shortens the
// cameras' far distances and shows a short notice that the game is being optimised. It answers the
// low-memory notification by unloading unused assets, at most once per 4 to 6 seconds, and ignores it
// while the application is in the background or has just come back.
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

// The value is the global texture limit: each step halves the resolution.
enum class TextureSizes { High = 0, Half = 1, Quater = 2, Eighth = 3 };

// What the start-up decision chose, kept so that a player can be shown why.
enum class DeviceTier {
  Undecided,         // the first frame has not come yet
  SkipOptimization,  // memory and graphics memory both plentiful
  Unchanged,         // measured, nothing to lower
  MidTier,           // half textures and the notice
  VeryLow,           // also 30 frames a second and short camera distances
};
std::string_view ToString(DeviceTier tier);

class RenderSettingsManager : public engine::Component {
 public:
  static constexpr int kSmallGraphicsMemoryMB = 500;
  static constexpr int kLowFrameRate = 30;
  static constexpr float kPlayerCameraFar = 50.f;
  static constexpr float kSecondaryCameraFar = 9.f;
  static constexpr float kPopupDelay = 0.2f;
  static constexpr float kPopupSeconds = 3.f;
  static constexpr float kReturnGrace = 3.f;

  inline static RenderSettingsManager* instance = nullptr;
  // Raised after the very-low-memory handling.
  inline static engine::Event<> onLowOnMemoryEvent;
  // Set by the first accepted low-memory warning; never cleared.
  inline static bool onLowOnMemory = false;
  inline static bool isLowEndDevice = false;

  engine::Ref<engine::GameObject> performancePopup;
  std::string deviceModel;
  float totalRam = 0.f;  // system memory in MB / 1000
  float gpuMem = 0.f;    // graphics memory in MB / 1000
  float _deviceProcessorCount = 0.f;
  float _deviceProcessorFrequency = 0.f;  // MHz / 1000
  float machineScore = 0.f;
  float minimumDeviceScore = 50.f;
  float lowTierDeviceScore = 20.f;
  bool lowOnMemorySet = false;
  bool appWentInBackground = false;
  bool applicationLostFocus = false;
  DeviceTier tier = DeviceTier::Undecided;
  // Which rule chose the tier, in a player's words.
  std::string tierReason;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Ad code's question; true until a low-memory warning has come, unless remote configuration forces it.
  bool CanShowAdOnLowMemory(int requiredMem);
  // MB that can be had now; 0 when the platform does not tell.
  int GetAvailableMemory() const;
  static bool CanServeAd() { return true; }
  static bool LowEndDeviceOnLowMemory() { return false; }

  bool IsMidTierDevice() const;
  bool IsVeryLowEndDevice() const;
  // Graphics memory below 500 MB; a driver that does not tell counts as such.
  bool IsLowEndDevice() const;
  bool ShouldSkipOptimization() const;

  void SetAndroidFrameRateTo(int target);
  // Only ever lowers quality, except on a small GPU, where it sets the limit outright.
  void LowerTextureLimit(TextureSizes textureSizes);
  void IncreaseTextureQualityLimitByOneStepUpTo(TextureSizes limit);
  void SetQualityForMidTierDevice();
  void DisableAnisotropicTextureAndVSync();
  void HandleOnLowOptimization();

  void UpdateDeviceInfo();
  void CalculateSystemScore();
  void OptimizeForDevice();
  void HandleVeryLowMemoryDevice();
  void OptimizeGameplay();

  void OnLowMemory();
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);

 private:
  engine::Routine ShowPerformancePopup();
  engine::Routine EndLowMemoryReaction(float delay);

  // The reaction's random delay comes from its own stream, so that a warning never shifts the race's.
  engine::RandomStream delays_;
  engine::ListenerId lowMemoryListener_ = 0;
  engine::ListenerId pauseListener_ = 0;
  engine::ListenerId focusListener_ = 0;
};

}  // namespace game
