/*
 * Works out how many screen pixels one canvas unit covers, from a constant or from the screen
 * size.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/input/screen.h"
#include "engine/ui/fraction.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = ToFraction(match); }

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
  if (!(referenceResolution.x > 0.f && referenceResolution.y > 0.f)) return 1.f;
  float byWidth = std::log(static_cast<float>(Screen::width()) / referenceResolution.x);
  float byHeight = std::log(static_cast<float>(Screen::height()) / referenceResolution.y);
  // A 1600x600 screen against 800x600 at match 0.5 gives exp(0.5 * ln 2), about 1.41.
  return std::exp(byWidth + (byHeight - byWidth) * match_);
}

}  // namespace engine
