#include "game/vehicle/car_templates.h"

#include <array>
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/box_mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ai/ai_car_controller.h"
#include "game/common/game_layers.h"
#include "game/garage/car_model.h"
#include "game/vehicle/car_contact_parts.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_sounds.h"
#include "game/vehicle/car_tuning.h"
#include "game/vehicle/computer_car_parts.h"
#include "game/vehicle/flight_motion.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/on_ground_trigger.h"
#include "game/vehicle/player.h"
#include "game/vehicle/wheels_manager.h"

namespace game {
namespace {

using engine::Vector3;

constexpr Vector3 kBodySize{1.f, 0.6f, 2.f};
// A car weighs what a small car does, so the impulses the game's pushes are written in (hits, bounces,
// the finish push) give sensible speed changes.
constexpr float kMass = 1000.f;              // mass units
constexpr float kWheelRadius = 0.2f;         // units
constexpr float kSuspensionDistance = 0.2f;  // units
// Mounts at the body's underside corners; the suspension holds the body clear of the slide.
constexpr std::array<Vector3, 4> kWheelMounts{
    {{-0.45f, -0.2f, 0.7f}, {0.45f, -0.2f, 0.7f}, {-0.45f, -0.2f, -0.7f}, {0.45f, -0.2f, -0.7f}}};
// Spring and damper for a quarter of the car's mass: settles at about half travel.
constexpr engine::JointSpring kSuspension{40000.f, 4000.f, 0.5f};
constexpr float kWheelMass = 50.f;  // mass units

constexpr int kAICars = 3;

// Just above where the tyres meet the slide, so the short wheel-contact probes reach it.
constexpr float kWheelContactHeight = -0.45f;  // units
// Reaches half a unit below the tyres' contact with the slide, so it keeps overlapping the slide while
// the car bounces over joints and crests on its wheels. A sphere: its overlap with the slide's triangles
// costs a fraction of a box's, and every car carries one through every physics step.
constexpr Vector3 kGroundTriggerCentre{0.f, -0.7f, 0.f};
constexpr float kGroundTriggerRadius = 0.5f;  // units
constexpr Vector3 kShadowCentre{0.f, -0.48f, 0.f};
constexpr Vector3 kShadowSize{1.1f, 0.01f, 2.1f};
constexpr Vector3 kWingsCentre{0.f, 0.05f, -0.1f};
constexpr Vector3 kWingsSize{2.6f, 0.05f, 0.7f};

const engine::Color kWheelColor{0.1f, 0.1f, 0.1f, 1.f};
const engine::Color kShadowColor{0.f, 0.f, 0.f, 0.5f};
const engine::Color kWingsColor{0.95f, 0.95f, 0.95f, 1.f};

// Without a tyre mesh the wheels are left to the car's wheel sets.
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
    if (!tyre) continue;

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
  std::shared_ptr<const engine::RenderMesh> wings;
  std::shared_ptr<const engine::RenderMesh> shadow;
  engine::Color color;
};

engine::GameObject& AddModel(engine::GameObject& car, const std::string& name, const Vector3& at,
                             const std::shared_ptr<const engine::RenderMesh>& mesh, const engine::Color& color) {
  engine::GameObject& model = car.scene().CreateGameObject(name, &car.transform());
  model.transform().SetLocalPosition(at);
  auto& renderer = model.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh;
  renderer.color = color;
  return model;
}

// Entries 0 and 2 on the left, 1 and 3 on the right; 0 and 1 at the front.
void AddWheelContacts(engine::GameObject& car, Movements& movements) {
  static constexpr std::array<const char*, 4> kNames{"ContactFL", "ContactFR", "ContactRL", "ContactRR"};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& point = car.scene().CreateGameObject(kNames[i], &car.transform());
    point.transform().SetLocalPosition({kWheelMounts[i].x, kWheelContactHeight, kWheelMounts[i].z});
    movements.skidMarkPositions.push_back(&point.transform());
  }
}

void AddGroundTrigger(engine::GameObject& car, Movements& movements, const CarLook& look) {
  engine::GameObject& trigger = car.scene().CreateGameObject("GroundTrigger", &car.transform());
  trigger.transform().SetLocalPosition(kGroundTriggerCentre);
  auto& volume = trigger.AddComponent<engine::SphereCollider>();
  volume.SetRadius(kGroundTriggerRadius);
  volume.SetIsTrigger(true);
  auto& ground = trigger.AddComponent<OnGroundTrigger>();
  ground.movements = &movements;
  ground.shadows = &AddModel(car, "Shadow", kShadowCentre, look.shadow, kShadowColor);
}

void AddSounds(engine::GameObject& car, Movements& movements) {
  auto& sounds = car.AddComponent<CarSounds>();
  sounds.audioSource = &car.AddComponent<engine::AudioSource>();
  sounds.audioSource->SetLoop(true);
  sounds.audioSource->SetPlayOnAwake(false);
  sounds.audioSourceEvent = &car.AddComponent<engine::AudioSource>();
  sounds.audioSourceEvent->SetPlayOnAwake(false);

  engine::GameObject& skid = car.scene().CreateGameObject("SkidSound", &car.transform());
  auto& skidSource = skid.AddComponent<engine::AudioSource>();
  skidSource.SetClip(engine::AudioClips::Find("carSkid"));
  skidSource.SetLoop(true);
  skid.SetActive(false);
  sounds.skidMardAudioSource = &skid;

  sounds.carRace = engine::AudioClips::Find("carRace");
  sounds.carFly = engine::AudioClips::Find("carFly");
  sounds.carLand = engine::AudioClips::Find("carLand");
  sounds.carObstacleHit = engine::AudioClips::Find("carObstacleHit");
  sounds.Idlecar = engine::AudioClips::Find("Idlecar");
  sounds.carOffPath = engine::AudioClips::Find("carOffPath");
  sounds.carHit = engine::AudioClips::Find("carHit");
  movements.carSounds = &sounds;
}

// What every car's vehicle controller needs besides its driver: wings, ground probes, body and sounds.
Movements& AddMovements(engine::GameObject& car, const CarLook& look, const CarTuning& tuning, bool isAiCar) {
  auto& movements = car.AddComponent<Movements>();
  movements.isAiCar = isAiCar;
  movements.ejectionThresold = tuning.ejectionThresold;
  movements.ejectionForce = tuning.ejectionForce;
  movements.groundLayer = engine::LayerMask{1 << GameLayers::Toboggan};
  // The player's landing probe also sees the ground and the water, which end its race; a computer car
  // probes the slide alone.
  if (!isAiCar) {
    movements.layerMask =
        engine::LayerMask{(1 << GameLayers::Toboggan) | (1 << GameLayers::Ground) | (1 << GameLayers::Water)};
  }
  movements.carBody = &AddModel(car, "Body", engine::Vec3::zero, look.body, look.color);
  movements.carBodyColliders = {car.GetComponent<engine::BoxCollider>()};
  // A holder shown while flying, so that a computer car can carry several wing models in it.
  engine::GameObject& wings = car.scene().CreateGameObject("Wings", &car.transform());
  wings.transform().SetLocalPosition(kWingsCentre);
  AddModel(wings, "WingsModel", engine::Vec3::zero, look.wings, kWingsColor);
  wings.SetActive(false);
  movements.carWings = &wings;
  AddWheelContacts(car, movements);
  AddGroundTrigger(car, movements, look);
  AddSounds(car, movements);
  AddContactParts(car, movements);
  return movements;
}

// Added last, so that in every physics step the car's driver has steered before the car moves.
void AddFlightMotion(engine::GameObject& car, Movements& movements) {
  auto& flight = car.AddComponent<FlightMotion>();
  flight.movements = &movements;
  movements.flight = &flight;
}

engine::GameObject& BuildCar(engine::Scene& scene, const std::string& name, std::string_view tag, const CarLook& look,
                             const CarTuning& tuning, bool ownWheelMeshes = true) {
  engine::GameObject& car = scene.CreateGameObject(name);
  car.SetTag(std::string(tag));
  car.AddComponent<engine::BoxCollider>().SetSize(kBodySize);
  car.AddComponent<engine::Rigidbody>().SetMass(kMass);

  auto& drive = car.AddComponent<CarController>();
  drive.m_FullTorqueOverAllWheels = tuning.fullTorque;
  drive.m_TractionControl = tuning.tractionControl;
  drive.m_SlipLimit = tuning.slipLimit;
  drive.m_SteerHelper = tuning.steerHelper;
  drive.m_Downforce = tuning.downforce;
  drive.m_CentreOfMassOffset = tuning.centreOfMass;
  AddWheels(car, drive, ownWheelMeshes ? look.tyre : nullptr);
  return car;
}

std::shared_ptr<const engine::Template> RegisterCar(const std::string& name,
                                                    std::function<engine::GameObject&(engine::Scene&)> build) {
  const std::string path = std::string(CarTemplates::kFolder) + name;
  engine::Resources::Register(path, {name, std::move(build)});
  return engine::Resources::Load(path);
}

// The shop's body, cabin, wheel sets and wings in place of the plain box and tyres.
void DressFromShop(engine::GameObject& car, Movements& movements, const ShopCar& entry, const ShopData& shop) {
  if (auto* wings = movements.carWings ? movements.carWings->GetComponent<engine::MeshRenderer>() : nullptr) {
    wings->mesh = nullptr;
  }
  const CarModel model = BuildCarModel(car, *movements.carBody, *movements.carWings, entry, shop, kWheelMounts, false);
  auto* wheels = car.GetComponent<WheelsManager>();
  for (const CarModel::WheelSet& set : model.wheelSets) wheels->wheels.push_back({set.key, set.parent, set.wheels});
}

}  // namespace

CarTemplates CarTemplates::Register(const CarTuning& tuning, std::shared_ptr<const ShopData> shop) {
  const auto body = std::make_shared<const engine::RenderMesh>(engine::BoxMesh(kBodySize));
  const auto tyre = std::make_shared<const engine::RenderMesh>(
      engine::BoxMesh({kWheelRadius, 2.f * kWheelRadius, 2.f * kWheelRadius}));
  const auto wings = std::make_shared<const engine::RenderMesh>(engine::BoxMesh(kWingsSize));
  const auto shadow = std::make_shared<const engine::RenderMesh>(engine::BoxMesh(kShadowSize));
  CarTemplates cars;
  for (int i = 0; i < static_cast<int>(tuning.playerSpeeds.size()); ++i) {
    const std::string name = "CarType" + std::to_string(i + 1);
    const CarLook look{body, tyre, wings, shadow, {0.9f, 0.2f + 0.15f * static_cast<float>(i), 0.1f, 1.f}};
    const float baseSpeed = tuning.playerSpeeds[i];
    const ShopCar* entry = shop ? shop->FindCar(name) : nullptr;
    cars.players.push_back(
        RegisterCar(name, [name, look, tuning, baseSpeed, shop, entry](engine::Scene& scene) -> engine::GameObject& {
          engine::GameObject& car = BuildCar(scene, name, GameTags::Player, look, tuning, entry == nullptr);
          auto& player = car.AddComponent<Player>();
          player.releaseHardness = tuning.releaseHardness;
          player.dragControl = tuning.dragControl;
          player.flyingRotationControl = tuning.flyingRotationControl;
          Movements& movements = AddMovements(car, look, tuning, false);
          // Blows out backward from the rear bumper while a nitro runs.
          engine::GameObject& nitro = scene.CreateGameObject("NitroEffect", &car.transform());
          nitro.transform().SetLocalPosition({0.f, 0.f, -kBodySize.z / 2.f});
          nitro.transform().SetLocalRotation(engine::Quat::Euler(0.f, 180.f, 0.f));
          movements.nitroEffect = &nitro.AddComponent<engine::ParticleSystem>();
          car.AddComponent<WheelsManager>();
          if (entry) DressFromShop(car, movements, *entry, *shop);
          movements.speed = baseSpeed;
          movements.lateralSpeed = tuning.lateralSpeed;
          movements.flyingSpeed = tuning.flyingSpeed;
          movements.fallSpeed = tuning.fallSpeed;
          AddFlightMotion(car, movements);
          return car;
        }));
  }
  for (int i = 1; i <= kAICars; ++i) {
    const std::string name = "AICar_" + std::to_string(i);
    const CarLook look{body, tyre, wings, shadow, {0.2f, 0.3f + 0.2f * static_cast<float>(i - 1), 0.9f, 1.f}};
    cars.ai.push_back(RegisterCar(name, [name, look, tuning](engine::Scene& scene) -> engine::GameObject& {
      engine::GameObject& car = BuildCar(scene, name, GameTags::AICar, look, tuning);
      Movements& movements = AddMovements(car, look, tuning, true);
      auto& driver = car.AddComponent<AICarController>();
      driver.movements = &movements;
      movements.aiCarController = &driver;
      AddComputerCarParts(car, movements, driver);
      AddFlightMotion(car, movements);
      return car;
    }));
  }
  return cars;
}

}  // namespace game
