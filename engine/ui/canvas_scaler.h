#pragma once
// Sets how many screen pixels a canvas unit covers. Either a constant, or following the screen: the
// screen is compared with the reference resolution by width, by height, or by a blend of the two in
// log space (matchWidthOrHeight 0 = width, 1 = height). The factor is read from Screen on every call,
// so it follows a resized window at once.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.f;                    // constant pixel size; values <= 0 read as 1
  Vector2 referenceResolution{800.f, 600.f};  // scale with screen size; sizes <= 0 give 1

  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);  // clamped to 0..1

  float ComputeScaleFactor() const;

 private:
  float match_ = 0.f;
};

}  // namespace engine
