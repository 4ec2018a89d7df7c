#pragma once
// Shared by the vehicle suites: the car templates on a flat slide of the test's own, with its race path.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/resources.h"
#include "game/common/game_layers.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_templates.h"
#include "game/vehicle/input_manager.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/player.h"

namespace game::vehicle_test {

using engine::GameObject;
using engine::Vector3;

constexpr int kFramesPerSecond = 50;  // the headless frame step is 0.02 s
constexpr float kSlideWidth = 6.f;

class VehicleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    GameLayers::NameLayers();
    engine::PlayerPrefs::DeleteAll();
    cars = CarTemplates::Register();
  }
  void TearDown() override {
    Movements::Moving = false;
    InputManager::MouseX = 0.f;
    TobogganGenerator::TotalPath = std::make_shared<TobogganGenerator::Path>();
    engine::PlayerPrefs::DeleteAll();
    engine::Resources::Clear();
  }

  // A flat slide along +z from the origin, `length` units long, and its race path one unit apart on the
  // surface, closed by the builder's three equal end points.
  void FlatSlide(int length) {
    GameObject& slide = engine::CreateGameObject("Slide");
    slide.SetTag(std::string(GameTags::Toboggan));
    slide.SetLayer(GameLayers::Toboggan);
    slide.AddComponent<engine::BoxCollider>().SetSize({kSlideWidth, 1.f, static_cast<float>(length) + 20.f});
    slide.transform().SetPosition({0.f, -0.5f, length / 2.f});
    auto path = std::make_shared<TobogganGenerator::Path>();
    for (int z = 0; z <= length; ++z) path->push_back({0.f, 0.f, static_cast<float>(z)});
    path->push_back(path->back());
    path->push_back(path->back());
    TobogganGenerator::TotalPath = path;
  }

  GameObject& Spawn(const engine::Template& car, const Vector3& at) {
    return engine::Instantiate(car, at, engine::Quat::identity);
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

  // Runs until the car has taken the path (one second after its first frame), then starts the race and
  // runs until the car has noticed.
  void StartRace(const Movements& car) {
    ASSERT_TRUE(engine.RunUntil([&car] { return car.isIntialized; }, 3 * kFramesPerSecond));
    Movements::Moving = true;
    ASSERT_TRUE(engine.RunUntil([&car] { return car.carIsOnTrack; }, 3));
  }

  engine::Engine engine;
  CarTemplates cars;
};

}  // namespace game::vehicle_test
