#pragma once
// The canvases, in screen pixels over whatever is already drawn: images as their filled shapes, labels
// as cached text textures tinted with their colour.
#include <string>
#include <vector>

#include "engine/render/gl/sprite_batch.h"
#include "engine/render/gl/text_cache.h"
#include "engine/render/ui_draw_list.h"

namespace engine::gl {

class UiPass {
 public:
  explicit UiPass(std::string defaultFont) : text_(std::move(defaultFont)) {}
  void Draw(const std::vector<UiDrawItem>& items, int width, int height, SpriteBatch& batch);
  void DropUnusedText() { text_.DropUnused(); }

 private:
  TextCache text_;
};

}  // namespace engine::gl
