#pragma once
// The broken-glass overlay: the screen effect's cracks as thin bright quads over the picture.
#include "engine/render/gl/sprite_batch.h"
#include "engine/render/screen_effects.h"

namespace engine::gl {

void DrawBrokenGlass(const ScreenEffects& effects, int width, int height, SpriteBatch& batch);

}  // namespace engine::gl
