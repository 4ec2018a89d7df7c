#pragma once
// The play-action call moved to game/common; the flight code still includes it from here until its
// rewrite lands.
#include "game/common/play_actions.h"
