#pragma once
// The game's physics layers and the tags its scripts compare against. Layer 9 is fixed by the landing
// probe's mask; the others take free slots ("Water" is the engine's own layer 4).
#include <string_view>

namespace game {

struct GameLayers {
  static constexpr int Water = 4;
  static constexpr int Car = 8;
  static constexpr int Toboggan = 9;
  static constexpr int Trigger = 10;
  static constexpr int Ground = 11;
  // The bumper zones around a computer car: they meet solid cars and nothing else.
  static constexpr int Bumper = 12;

  // Names the layers and sets which pass through each other; run once at start-up, before anything asks by name.
  static void NameLayers();
};

struct GameTags {
  static constexpr std::string_view Toboggan = "Toboggan";
  static constexpr std::string_view Finish = "Finish";
  static constexpr std::string_view Water = "Water";
  static constexpr std::string_view Pool = "Pool";
  static constexpr std::string_view FinishTrigger = "FinishTrigger";
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view AICar = "AICar";
  static constexpr std::string_view Obstacle = "Obstacle";
  static constexpr std::string_view Prop = "Prop";
};

}  // namespace game
