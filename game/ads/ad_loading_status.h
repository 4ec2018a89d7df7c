/*
 * Names the states an ad slot can be in, with fixed values.
 */
#pragma once
#include <cstdint>

namespace game {

enum class AdLoadingStatus : int32_t { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3, Closed = 4 };

}  // namespace game
