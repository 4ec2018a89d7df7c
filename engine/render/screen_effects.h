#pragma once
// Effects over the picture of the camera on the same object, each switched by a flag: a radial blur
// that smears the picture toward a centre (speed), and a broken-glass overlay of cracks (heavy hits).
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace engine {

class ScreenEffects : public Component {
 public:
  bool radialBlur = false;
  // 0..1: the share of the way to the centre a pixel is smeared over; a little reads as speed, more as fog.
  float blurStrength = 0.08f;
  Vector2 blurCenter{0.5f, 0.5f};  // fractions of the picture, from its lower-left corner

  bool brokenGlass = false;
  Vector2 impactPoint{0.5f, 0.5f};  // where the cracks start, fractions of the picture
  uint32_t crackSeed = 1;           // another seed, another pane
  Color crackColor{0.95f, 0.97f, 1.f, 0.85f};

  struct Crack {
    Vector2 from;
    Vector2 to;
    float width;  // a fraction of the picture's height
  };
  // The overlay's cracks, in fractions of the picture: rays that zigzag out from the impact point to
  // beyond the edges, and rings of short cracks that join neighbouring rays. The same seed and impact
  // point give the same pane.
  static std::vector<Crack> Cracks(uint32_t seed, Vector2 impact);
};

}  // namespace engine
