#include "game/vehicle/car_templates.h"

#include <array>
#include <functional>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/box_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ai/ai_car_controller.h"
#include "game/track/game_layers.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_tuning.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"

namespace game {
namespace {

using engine::Vector3;

constexpr Vector3 kBodySize{1.f, 0.6f, 2.f};
constexpr float kMass = 1.f;
constexpr float kWheelRadius = 0.2f;
constexpr float kSuspensionDistance = 0.2f;
// Mounts at the body's underside corners; the suspension holds the body clear of the slide.
constexpr std::array<Vector3, 4> kWheelMounts{{{-0.45f, -0.2f, 0.7f},
                                               {0.45f, -0.2f, 0.7f},
                                               {-0.45f, -0.2f, -0.7f},
                                               {0.45f, -0.2f, -0.7f}}};
// Spring and damper for a quarter of a one-unit mass: settles at about half travel.
constexpr engine::JointSpring kSuspension{40.f, 4.f, 0.5f};
constexpr float kWheelMass = 0.05f;

constexpr int kAICars = 3;

const engine::Color kWheelColor{0.1f, 0.1f, 0.1f, 1.f};

void AddWheels(engine::GameObject& car, CarController& drive, const std::shared_ptr<const engine::RenderMesh>& tyre) {
  static constexpr std::array<const char*, 4> kNames{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  engine::Scene& scene = car.scene();
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& mount = scene.CreateGameObject(std::string(kNames[i]) + "Collider", &car.transform());
    mount.transform().SetLocalPosition(kWheelMounts[i]);
    auto& wheel = mount.AddComponent<engine::WheelCollider>();
    wheel.SetRadius(kWheelRadius);
    wheel.SetSuspensionDistance(kSuspensionDistance);
    wheel.SetSuspensionSpring(kSuspension);
    wheel.SetMass(kWheelMass);
    drive.m_WheelColliders[i] = &wheel;

    engine::GameObject& mesh = scene.CreateGameObject(kNames[i], &car.transform());
    mesh.transform().SetLocalPosition(kWheelMounts[i]);
    auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
    renderer.mesh = tyre;
    renderer.color = kWheelColor;
    drive.m_WheelMeshes[i] = &mesh;
  }
}

struct CarLook {
  std::shared_ptr<const engine::RenderMesh> body;
  std::shared_ptr<const engine::RenderMesh> tyre;
  engine::Color color;
};

engine::GameObject& BuildCar(engine::Scene& scene, const std::string& name, std::string_view tag, const CarLook& look,
                             const CarTuning& tuning) {
  engine::GameObject& car = scene.CreateGameObject(name);
  car.SetTag(std::string(tag));
  car.AddComponent<engine::BoxCollider>().SetSize(kBodySize);
  car.AddComponent<engine::Rigidbody>().SetMass(kMass);
  auto& renderer = car.AddComponent<engine::MeshRenderer>();
  renderer.mesh = look.body;
  renderer.color = look.color;

  auto& drive = car.AddComponent<CarController>();
  drive.m_FullTorqueOverAllWheels = tuning.fullTorque;
  drive.m_TractionControl = tuning.tractionControl;
  drive.m_SlipLimit = tuning.slipLimit;
  drive.m_SteerHelper = tuning.steerHelper;
  drive.m_Downforce = tuning.downforce;
  drive.m_CentreOfMassOffset = tuning.centreOfMass;
  AddWheels(car, drive, look.tyre);
  return car;
}

std::shared_ptr<const engine::Template> RegisterCar(const std::string& name,
                                                   std::function<engine::GameObject&(engine::Scene&)> build) {
  const std::string path = std::string(CarTemplates::kFolder) + name;
  engine::Resources::Register(path, {name, std::move(build)});
  return engine::Resources::Load(path);
}

}  // namespace

CarTemplates CarTemplates::Register(const CarTuning& tuning) {
  const auto body = std::make_shared<const engine::RenderMesh>(engine::BoxMesh(kBodySize));
  const auto tyre = std::make_shared<const engine::RenderMesh>(
      engine::BoxMesh({kWheelRadius, 2.f * kWheelRadius, 2.f * kWheelRadius}));
  CarTemplates cars;
  for (int i = 0; i < static_cast<int>(tuning.playerSpeeds.size()); ++i) {
    const std::string name = "CarType" + std::to_string(i + 1);
    const CarLook look{body, tyre, {0.9f, 0.2f + 0.15f * static_cast<float>(i), 0.1f, 1.f}};
    const float baseSpeed = tuning.playerSpeeds[i];
    cars.players.push_back(RegisterCar(name, [name, look, tuning, baseSpeed](engine::Scene& scene) -> engine::GameObject& {
      engine::GameObject& car = BuildCar(scene, name, GameTags::Player, look, tuning);
      auto& player = car.AddComponent<Player>();
      player.releaseHardness = tuning.releaseHardness;
      player.dragControl = tuning.dragControl;
      auto& movements = car.AddComponent<Movements>();
      movements.speed = baseSpeed;
      movements.lateralSpeed = tuning.lateralSpeed;
      return car;
    }));
  }
  for (int i = 1; i <= kAICars; ++i) {
    const std::string name = "AICar_" + std::to_string(i);
    const CarLook look{body, tyre, {0.2f, 0.3f + 0.2f * static_cast<float>(i - 1), 0.9f, 1.f}};
    cars.ai.push_back(RegisterCar(name, [name, look, tuning](engine::Scene& scene) -> engine::GameObject& {
      engine::GameObject& car = BuildCar(scene, name, GameTags::AICar, look, tuning);
      car.AddComponent<Movements>().isAiCar = true;
      car.AddComponent<AICarController>();
      return car;
    }));
  }
  return cars;
}

}  // namespace game
