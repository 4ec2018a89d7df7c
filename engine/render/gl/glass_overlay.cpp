/*
 * Scales each crack to pixels, turns its line into a thin quad and sends them all through the
 * sprite batch between one Begin and Flush.
 */
#include "engine/render/gl/glass_overlay.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

void DrawBrokenGlass(const ScreenEffects& effects, int width, int height, SpriteBatch& batch) {
  const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
  batch.Begin(glm::ortho(0.f, size.x, 0.f, size.y, -1.f, 1.f));
  batch.SetTexture(0);
  for (const ScreenEffects::Crack& crack : ScreenEffects::Cracks(effects.crackSeed, effects.impactPoint)) {
    const Vector2 from = crack.from * size;
    const Vector2 to = crack.to * size;
    const Vector2 along = to - from;
    const float length = glm::length(along);
    // A crack without length has no direction, and the division below would be by zero.
    if (length <= 0.f) continue;
    // At least a pixel wide, so cracks never vanish on small pictures.
    const float halfWidth = std::max(crack.width * size.y, 1.f) * 0.5f;
    // A quarter turn of the line: (10, 0) with half width 0.5 gives (0, 0.5).
    const Vector2 across = Vector2{-along.y, along.x} / length * halfWidth;
    const Vector3 quad[4] = {{from - across, 0.f}, {to - across, 0.f}, {to + across, 0.f}, {from + across, 0.f}};
    batch.AddQuad(quad, effects.crackColor);
  }
  batch.Flush();
}

}  // namespace engine::gl
