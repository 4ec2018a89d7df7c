/*
 * Walks the UI items in the order given and turns each into batch triangles, so later items lie
 * over earlier ones. Images use plain colour and labels a texture from the cache, and each takes
 * its graphic's colour with the item's own alpha.
 */
#include "engine/render/gl/ui_pass.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ui_geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::gl {
namespace {

Color WithAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

}  // namespace

void UiPass::Draw(const std::vector<UiDrawItem>& items, int width, int height, SpriteBatch& batch) {
  // One unit is one pixel, with the origin at the lower left and y pointing up.
  batch.Begin(glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f));
  for (const UiDrawItem& item : items) {
    const Color color = WithAlpha(item.graphic->color, item.alpha);
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      const std::vector<Vector2> corners = ImageFillTriangles(*image, item.rect);
      batch.SetTexture(0);
      // Adding to i instead of subtracting from the unsigned size keeps an empty list from
      // wrapping around.
      for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        batch.AddTriangle({corners[i], 0.f}, {corners[i + 1], 0.f}, {corners[i + 2], 0.f}, color);
      }
    } else if (const auto* label = dynamic_cast<const Text*>(item.graphic)) {
      // Rounded to the nearest whole size: 15 at a scale of 1.5 is 22.5 and becomes 23.
      const int pixels = static_cast<int>(std::lround(static_cast<float>(label->fontSize) * item.scale));
      const TextCache::Entry* text = text_.Get(label->text, label->font, pixels);
      if (!text) continue;
      const Rect at =
          PlaceText(label->alignment, item.rect, {static_cast<float>(text->width), static_cast<float>(text->height)});
      batch.SetTexture(text->texture.id());
      const Vector3 quad[4] = {{at.x, at.y, 0.f},
                               {at.x + at.width, at.y, 0.f},
                               {at.x + at.width, at.y + at.height, 0.f},
                               {at.x, at.y + at.height, 0.f}};
      batch.AddQuad(quad, color);
    }
  }
  // Has to precede EndFrame, which may delete textures that gathered triangles still refer to.
  batch.Flush();
  text_.EndFrame();
}

}  // namespace engine::gl
