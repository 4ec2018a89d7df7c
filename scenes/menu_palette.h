#pragma once
// The colours the menu screens share, so the garage and the race's menu layer look like one game.
#include "engine/ui/color.h"

namespace scenes::palette {

inline const engine::Color kAction{0.95f, 0.55f, 0.1f, 1.f};    // upgrades, prices, offers, the chosen tab
inline const engine::Color kGo{0.1f, 0.75f, 0.3f, 1.f};         // play, race, select, close
inline const engine::Color kMenu{0.15f, 0.45f, 0.8f, 1.f};      // menu entries
inline const engine::Color kQuiet{0.15f, 0.3f, 0.5f, 1.f};      // tabs not chosen, back, skip
inline const engine::Color kPanel{0.08f, 0.22f, 0.38f, 0.96f};  // cards and panels
inline const engine::Color kDim{0.f, 0.f, 0.f, 0.55f};          // behind a panel
inline const engine::Color kCover{0.05f, 0.2f, 0.35f, 1.f};     // the loading cover
inline const engine::Color kBarBack{0.f, 0.f, 0.f, 0.45f};
inline const engine::Color kBarFill{0.3f, 0.9f, 0.4f, 1.f};
inline const engine::Color kHint{1.f, 0.9f, 0.2f, 1.f};  // balances and tutorial pointers

}  // namespace scenes::palette
