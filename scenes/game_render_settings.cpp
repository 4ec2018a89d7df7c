#include "scenes/game_render_settings.h"

#include <string>

#include "game/common/game_layers.h"

namespace scenes {
namespace {

// The slide modules' own blue, for the start deck, which is a bare box.
constexpr engine::Color kSlideBlue{0.2f, 0.65f, 0.95f, 1.f};

}  // namespace

engine::RenderSettings GameRenderSettings() {
  engine::RenderSettings settings;
  settings.taggedBoxes.push_back({std::string(game::GameTags::Toboggan), kSlideBlue});
  return settings;
}

}  // namespace scenes
