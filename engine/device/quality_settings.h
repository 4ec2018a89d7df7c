#pragma once
// Render quality: a few named levels, each a preset of the settings below, and the settings themselves,
// which a render-tier manager may change one by one after picking a level. The renderer reads them.
#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

struct QualityLevel {
  std::string name;
  ShadowQuality shadows = ShadowQuality::All;
  float shadowDistance = 50.f;
  int antiAliasing = 0;              // MSAA samples: 0, 2, 4 or 8
  int globalTextureMipmapLimit = 0;  // 0 full size, 1 half, 2 quarter, 3 eighth
  float lodBias = 1.f;
  int pixelLightCount = 1;
  int vSyncCount = 1;  // 0 off, else frames per swap
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
};

class QualitySettings {
 public:
  static std::vector<std::string> names();
  static int GetQualityLevel();
  // Applies the level's preset. Without expensive changes the anti-aliasing, which rebuilds the
  // render targets, stays as it is. An index out of range is ignored.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality shadows);
  static float shadowDistance();
  static void SetShadowDistance(float distance);
  static int antiAliasing();
  static void SetAntiAliasing(int samples);  // other counts round down to a supported one
  static int globalTextureMipmapLimit();
  static void SetGlobalTextureMipmapLimit(int limit);
  static float lodBias();
  static void SetLodBias(float bias);
  static int pixelLightCount();
  static void SetPixelLightCount(int count);
  static int vSyncCount();
  static void SetVSyncCount(int count);
  static AnisotropicFiltering anisotropicFiltering();
  static void SetAnisotropicFiltering(AnisotropicFiltering mode);
  static void Reset();  // the default level, as a process starts
};

}  // namespace engine
