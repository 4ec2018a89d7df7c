/*
 * Keeps one process-wide set of render settings: the index of the chosen level and a working copy
 * of its preset. Picking a level overwrites the copy, so single settings have to be changed after
 * the level, not before. The single setters touch only the copy, which leaves the index and the
 * presets as they were. Numbers out of range are brought into range rather than refused.
 */
#include "engine/device/quality_settings.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

const std::vector<QualityLevel>& Levels() {
  // The values are matched to QualityLevel's fields by position, so a field added or moved there
  // must be added or moved here. Low reads as no shadows, distance 20, no MSAA, half-size
  // textures, LOD bias 0.4, no pixel lights and no vsync.
  static const std::vector<QualityLevel> levels = {
      {"Low", ShadowQuality::Disable, 20.f, 0, 1, 0.4f, 0, 0, AnisotropicFiltering::Disable},
      {"Medium", ShadowQuality::HardOnly, 40.f, 0, 0, 0.7f, 1, 1, AnisotropicFiltering::Enable},
      {"High", ShadowQuality::All, 70.f, 2, 0, 1.f, 2, 1, AnisotropicFiltering::Enable},
  };
  return levels;
}

// An index into Levels, here "High". State uses it without a range check, so it must stay within
// the table.
constexpr int kDefaultLevel = 2;

struct State {
  int level = kDefaultLevel;
  QualityLevel current = Levels()[kDefaultLevel];
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void QualitySettings::Reset() { state() = State{}; }

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> names;
  for (const QualityLevel& level : Levels()) names.push_back(level.name);
  return names;
}

int QualitySettings::GetQualityLevel() { return state().level; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  if (index < 0 || index >= static_cast<int>(Levels().size())) {
    EngineLog::Warning("quality level " + std::to_string(index) + " does not exist");
    return;
  }
  State& s = state();
  // Saved before the preset overwrites it. Going from High to Low without expensive changes keeps
  // 2 samples instead of taking Low's 0.
  int antiAliasing = s.current.antiAliasing;
  s.level = index;
  s.current = Levels()[index];
  if (!applyExpensiveChanges) s.current.antiAliasing = antiAliasing;
}

ShadowQuality QualitySettings::shadows() { return state().current.shadows; }
void QualitySettings::SetShadows(ShadowQuality shadows) { state().current.shadows = shadows; }

float QualitySettings::shadowDistance() { return state().current.shadowDistance; }
void QualitySettings::SetShadowDistance(float distance) { state().current.shadowDistance = std::max(distance, 0.f); }

int QualitySettings::antiAliasing() { return state().current.antiAliasing; }
void QualitySettings::SetAntiAliasing(int samples) {
  int supported = 0;
  // The counts must ascend, because the last one that fits wins: 5 samples give 4, 16 give 8, and
  // 1 gives 0.
  for (int count : {2, 4, 8}) {
    if (samples >= count) supported = count;
  }
  state().current.antiAliasing = supported;
}

int QualitySettings::globalTextureMipmapLimit() { return state().current.globalTextureMipmapLimit; }
void QualitySettings::SetGlobalTextureMipmapLimit(int limit) {
  // The bounds match the four texture sizes, full to eighth: -1 becomes 0 and 5 becomes 3.
  state().current.globalTextureMipmapLimit = std::clamp(limit, 0, 3);
}

float QualitySettings::lodBias() { return state().current.lodBias; }
void QualitySettings::SetLodBias(float bias) { state().current.lodBias = std::max(bias, 0.f); }

int QualitySettings::pixelLightCount() { return state().current.pixelLightCount; }
void QualitySettings::SetPixelLightCount(int count) { state().current.pixelLightCount = std::max(count, 0); }

int QualitySettings::vSyncCount() { return state().current.vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { state().current.vSyncCount = std::clamp(count, 0, 4); }

AnisotropicFiltering QualitySettings::anisotropicFiltering() { return state().current.anisotropicFiltering; }
void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering mode) {
  state().current.anisotropicFiltering = mode;
}

}  // namespace engine
