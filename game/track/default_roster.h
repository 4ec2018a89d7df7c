#pragma once
// The shipped AI roster, content/ai_roster.json, is this function's output: regenerate the file from it
// rather than editing the file by hand.
#include "game/track/ai_data.h"

namespace game {

// One entry per level, 2 cars on the first level rising to 15, faster, with larger jump budgets and more
// jumping and smart drivers as the levels go on.
AIData BuildDefaultRoster();

}  // namespace game
