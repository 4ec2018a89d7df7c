/*
 * Runs the shop's tabs and shows the model whose name matches the selected car. A tab press stores
 * the wanted panel's name in `lastSelectedMenu`, and UpdateUI derives the state of panels and
 * buttons from it. OnEnable subscribes to car updates, then Start has the manager raise the
 * current car, so the right model shows before the player selects anything.
 */
#include "game/garage/garage_ui_controller.h"

#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/garage/garage_feedback.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/race_feedback.h"
#include "game/race_ui/widget_visibility.h"

namespace game {

void GarageUiController::OnEnable() {
  UpdateUI();
  carListener_ = GarageManager::carUpdate.AddListener([this](const std::string& car) { ShowCarModel(car); });
}

void GarageUiController::OnDisable() {
  // The event is static and outlives this component, while the listener captures `this`; it must
  // not stay registered.
  GarageManager::carUpdate.RemoveListener(carListener_);
  carListener_ = 0;
}

void GarageUiController::Start() {
  if (GarageManager* garage = GarageManager::instance) garage->UpdateUI();
}

void GarageUiController::UpdateUI() {
  for (size_t i = 0; i < menuPanels.size(); ++i) {
    const engine::GameObject* panel = menuPanels[i].get();
    // A missing panel counts as unselected, and a name that matches no panel hides them all.
    const bool selected = panel && panel->name() == lastSelectedMenu;
    SetShown(menuPanels[i], selected);
    // The three lists share one index, but the button lists may be shorter than the panels.
    if (i < menuButtonsSelect.size()) SetShown(menuButtonsSelect[i], selected);
    if (i < menuButtonsUnSelect.size()) SetShown(menuButtonsUnSelect[i], !selected);
  }
}

void GarageUiController::MenuButtonPressed(const std::string& select) {
  lastSelectedMenu = select;
  race_feedback::DesignEvent("MainMenu:" + select + "Pressed");
  garage_feedback::PlayClickClip();
  UpdateUI();
}

void GarageUiController::BackButtonPressed() {
  SetShown(rootPanel, false);
  SetShown(loadingCanvas, true);
  garage_feedback::PlayClickClip();
  engine::SceneManager::LoadSceneAsync("Garage");
  race_feedback::DesignEvent("GarageScene:BackPressed");
}

void GarageUiController::ShowCarModel(const std::string& carType) {
  for (const Object& model : carModels) {
    // A key without a model, such as "Defualt", hides every model.
    if (engine::GameObject* object = model.get()) object->SetActive(object->name() == carType);
  }
}

void GarageUiController::ScaleButton(engine::GameObject& buttonObj) {
  race_feedback::Play(SoundManager::Sound::ButtonClick);
  // The button may be gone when the first tween ends, so it is held by reference and checked. The
  // settings are copied so the callback does not touch this component. With the defaults the
  // button grows to 1.1 in 0.3 seconds and returns to 1 in another 0.3.
  engine::Ref<engine::GameObject> target(buttonObj);
  const float back = duration;
  const engine::Ease ease = easeType;
  engine::Tween::Scale(buttonObj, engine::Vector3{scaleFactor}, duration, easeType).OnComplete([target, back, ease] {
    if (engine::GameObject* object = target.get()) engine::Tween::Scale(*object, engine::Vector3{1.f}, back, ease);
  });
}

}  // namespace game
