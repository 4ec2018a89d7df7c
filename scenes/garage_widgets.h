#pragma once
// The garage scene's screens, each built into the menu layer it reports to: the upgrade screen, the main
// menu, the settings panel, the shop with its tabs and cards, the new-car pop-up and the showcase car.
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/garage/shop_data.h"
#include "game/garage/upgrade_manager.h"
#include "game/race_ui/hud.h"

namespace scenes {

// Makes the widget span the parent's width from `fromX` to `toX` (fractions), keeping its height and
// height placement: rows that share out the width follow a narrow or wide screen.
void SpanAcross(engine::GameObject& widget, float fromX, float toX);
// The wallet's balance in the top right corner of a screen, kept up to date; returns its label.
engine::Text& AddBalance(engine::Scene& scene, engine::Transform& parent, const char* name);

// The stage: camera, turntable and one showcase model per car, the selected one shown.
engine::GameObject& BuildShowcase(engine::Scene& scene, const game::ShopData& shop);
void BuildUpgradeScreen(engine::Scene& scene, engine::Transform& canvas, game::HUD& hud, game::UpgradeManager& upgrades,
                        const game::ShopData& shop);
void BuildMainMenu(engine::Scene& scene, engine::Transform& canvas, game::HUD& hud);
void BuildSettingsPanel(engine::Scene& scene, engine::Transform& canvas, game::HUD& hud);
void BuildShop(engine::Scene& scene, engine::Transform& canvas, game::HUD& hud,
               std::shared_ptr<const game::ShopData> shop, engine::GameObject& showcase);
// Registers the new-car pop-up under "Garage/NewCarUnlock".
std::shared_ptr<const engine::Template> RegisterNewCarPopup(std::shared_ptr<const game::ShopData> shop);

}  // namespace scenes
