#pragma once
// The shop screen: its tab menu (one panel shown at a time) and the showcase model of the selected car.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"

namespace game {

class GarageUiController : public engine::Component {
 public:
  using Object = engine::Ref<engine::GameObject>;

  float scaleFactor = 1.1f;
  float duration = 0.3f;  // seconds
  engine::Ease easeType = engine::Ease::OutBounce;
  Object rootPanel, loadingCanvas;
  // Per tab: the tab button's selected look, its unselected look, and its panel.
  std::vector<Object> menuButtonsSelect, menuButtonsUnSelect, menuPanels;
  // Each named by its car key.
  std::vector<Object> carModels;
  std::string lastSelectedMenu = "CarMenu";

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void UpdateUI();
  void MenuButtonPressed(const std::string& select);
  void BackButtonPressed();
  void ShowCarModel(const std::string& carType);
  void ScaleButton(engine::GameObject& buttonObj);

 private:
  engine::ListenerId carListener_ = 0;
};

}  // namespace game
