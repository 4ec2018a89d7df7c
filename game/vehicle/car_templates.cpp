#include "game/vehicle/car_templates.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ai/ai_car_controller.h"
#include "game/track/game_layers.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

constexpr int kPlayerCars = 4;
constexpr int kAICars = 3;
constexpr engine::Vector3 kCarSize{1.f, 0.6f, 2.f};

std::shared_ptr<const engine::Template> RegisterCar(const std::string& name, std::string_view tag, bool driven) {
  const std::string path = std::string(CarTemplates::kFolder) + name;
  const std::string carTag(tag);
  engine::Resources::Register(path, {name, [name, carTag, driven](engine::Scene& scene) -> engine::GameObject& {
                                       engine::GameObject& car = scene.CreateGameObject(name);
                                       car.SetTag(carTag);
                                       car.AddComponent<engine::BoxCollider>().SetSize(kCarSize);
                                       car.AddComponent<engine::Rigidbody>();
                                       car.AddComponent<Movements>();
                                       if (driven) car.AddComponent<AICarController>();
                                       return car;
                                     }});
  return engine::Resources::Load(path);
}

}  // namespace

CarTemplates CarTemplates::Register() {
  CarTemplates cars;
  for (int i = 1; i <= kPlayerCars; ++i) {
    cars.players.push_back(RegisterCar("CarType" + std::to_string(i), GameTags::Player, false));
  }
  for (int i = 1; i <= kAICars; ++i)
    cars.ai.push_back(RegisterCar("AICar_" + std::to_string(i), GameTags::AICar, true));
  return cars;
}

}  // namespace game
