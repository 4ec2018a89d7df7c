#include "game/race_ui/main_menu.h"

#include "engine/tween/tween.h"

namespace game {
namespace {

constexpr float kSelectedScale = 1.1f;
constexpr float kScaleSeconds = 0.1f;

// A tab without a sprite of its own in the list keeps the one it shows.
void SetSprite(engine::Image& image, const std::vector<std::string>& sprites, size_t index) {
  if (index < sprites.size()) image.sprite = sprites[index];
}

}  // namespace

void MainMenu::SelectedButton(int id) {
  for (size_t i = 0; i < simpleSprites.size(); ++i) {
    engine::Image* tab = simpleSprites[i].get();
    if (!tab) continue;
    const bool selected = static_cast<int>(i) == id;
    SetSprite(*tab, selected ? selectedSprited : _selectedSprited, i);
    engine::Tween::Scale(tab->gameObject(), engine::Vector3(selected ? kSelectedScale : 1.f), kScaleSeconds);
  }
}

}  // namespace game
