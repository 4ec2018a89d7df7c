/*
 * Keeps ownership, selection and fitted add-ons as stored settings and raises an event when a
 * selection is made. A car key, or a car key followed by an add-on key, holds 1 when owned; the
 * car key followed by "Selected" and the kind holds the fitted add-on. Buying ends in selecting,
 * so purchases raise the events too. Instance finds or creates the manager, Awake keeps one across
 * scenes, and InitGarage leaves an owned car selected.
 */
#include "game/garage/garage_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"

namespace game {

using engine::PlayerPrefs;

GarageManager& GarageManager::Instance() {
  if (instance) return *instance;
  // `instance` is set in Awake, so a call made before that first looks for a manager already
  // placed in a loaded scene; creating one straight away would leave two.
  GarageManager* found = nullptr;
  engine::SceneManager::ForEachLoadedScene([&found](engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
      if (found) return;
      if (!object->isDestroyed()) found = object->GetComponent<GarageManager>();
    }
  });
  if (found) return *found;
  return engine::CreateGameObject("GarageManager").AddComponent<GarageManager>();
}

void GarageManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    // Leaving before InitGarage keeps a duplicate from granting or repairing anything.
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  InitGarage();
}

void GarageManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the surviving manager.
  if (instance == this) instance = nullptr;
}

void GarageManager::InitGarage() {
  if (!PlayerPrefs::HasKey("InitfirstCar")) {
    // The grant and its marker land together: a first launch killed half-way grants again next time.
    PlayerPrefs::Batch grant;
    PlayerPrefs::SetInt("InitfirstCar", 1);
    PurchaseCar(kStarterCar);
    return;
  }
  RepairSelection();
}

// A store written one setting at a time by an older build may hold the grant's marker without a usable
// selection; the race would then have no car to give the player.
void GarageManager::RepairSelection() {
  // With nothing stored this is "Defualt", which is not in kCarKeys and so counts as unusable.
  const std::string selected = GetSelectedCar();
  const bool known = std::find(kCarKeys.begin(), kCarKeys.end(), selected) != kCarKeys.end();
  if (known && CarPurchased(selected)) return;
  // The order of kCarKeys decides: with CarType2 and CarType3 owned but CarType4 selected,
  // CarType2 is taken.
  const auto owned = std::find_if(kCarKeys.begin(), kCarKeys.end(),
                                  [](std::string_view car) { return CarPurchased(std::string(car)); });
  engine::EngineLog::Warning("The stored selected car \"" + selected + "\" is not an owned car; selecting " +
                             std::string(owned == kCarKeys.end() ? kStarterCar : *owned));
  if (owned == kCarKeys.end()) {
    PlayerPrefs::Batch grant;
    // The first-launch marker is already stored, so InitGarage will not grant the starter; it has
    // to happen here.
    PurchaseCar(kStarterCar);
  } else {
    SelectCar(std::string(*owned));
  }
}

void GarageManager::PurchaseCar(const std::string& carID) {
  PlayerPrefs::Batch purchase;
  PlayerPrefs::SetInt(carID, 1);
  // The car is selected before its add-ons are fitted because the add-on event names no car:
  // listeners look up the selected one, and CarPaintScript would otherwise ignore the new car's
  // paint.
  SelectCar(carID);
  PurchaseAddon(carID, "wheel_type1", "Wheels");
  PurchaseAddon(carID, "paint_type4", "Paint");
  PurchaseAddon(carID, "wings_type1", "Wings");
  PlayerPrefs::Save();
}

bool GarageManager::CarPurchased(const std::string& carID) { return PlayerPrefs::GetInt(carID, 0) == 1; }

void GarageManager::SelectCar(const std::string& carID) {
  // Stored before the event is raised, since listeners read the selection back from the settings.
  PlayerPrefs::SetString("SelectedCarID", carID);
  carUpdate.Invoke(carID);
}

std::string GarageManager::GetSelectedCar() const { return PlayerPrefs::GetString("SelectedCarID", "Defualt"); }

void GarageManager::PurchaseAddon(const std::string& carKeyValue, const std::string& addOnKeyValue,
                                  const std::string& addOntype) {
  PlayerPrefs::Batch purchase;
  PlayerPrefs::SetInt(carKeyValue + addOnKeyValue, 1);
  SelectPurchasedAddon(carKeyValue, addOnKeyValue, addOntype);
  PlayerPrefs::Save();
}

void GarageManager::SelectPurchasedAddon(const std::string& carKeyValue, const std::string& addOnKeyValue,
                                         const std::string& addOntype) {
  // For example, fitting the starter paint to CarType1 stores "paint_type4" under
  // "CarType1SelectedPaint", replacing the paint fitted before.
  PlayerPrefs::SetString(carKeyValue + "Selected" + addOntype, addOnKeyValue);
  onAddOnUpdate.Invoke(addOnKeyValue);
}

bool GarageManager::AddOnSelected(const std::string& carKeyValue, const std::string& addOnKeyValue,
                                  const std::string& addOntype) {
  // The default "None" makes a car with nothing fitted match no ordinary add-on key.
  return PlayerPrefs::GetString(carKeyValue + "Selected" + addOntype, "None") == addOnKeyValue;
}

bool GarageManager::AddonPurchased(const std::string& carKeyValue, const std::string& addOnKeyValue) {
  return PlayerPrefs::GetInt(carKeyValue + addOnKeyValue, 0) == 1;
}

void GarageManager::UpdateUI() {
  const std::string car = GetSelectedCar();
  const std::string wheels = PlayerPrefs::GetString(car + "Selected" + "Wheels");
  engine::Logger::Log("selectedCar_" + car + " addOnKey_" + wheels);
  carUpdate.Invoke(car);
  const std::string paint = PlayerPrefs::GetString(car + "Selected" + "Paint");
  engine::Logger::Log("selectedCar_" + car + " addOnKey_" + paint);
  // No wings key is raised; CarModelAddons reads the fitted wing back itself on either of these
  // events.
  onAddOnUpdate.Invoke(wheels);
  onAddOnUpdate.Invoke(paint);
}

}  // namespace game
