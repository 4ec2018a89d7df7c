#pragma once
// Reads content/shop.json, reporting every fault with its JSON path; faulty entries are left out or keep
// their defaults.
#include <filesystem>

#include "engine/content/json_reader.h"
#include "game/garage/shop_data.h"

namespace game {

ShopData ReadShopData(const engine::JsonNode& root);
ShopData LoadShopData(const std::filesystem::path& path, engine::JsonReader& reader);

}  // namespace game
