// Cost of a physics step in race conditions (eleven cars on a slide module) and of a single ray cast.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "testkit/physics_scenes.h"

using namespace engine;
using namespace physics_scenes;

namespace {

constexpr int kCars = 11;
constexpr float kStep = 0.02f;

// A 348-triangle trough, 58 units long, falling 0.1 per unit.
std::shared_ptr<const CollisionMesh> SlideModule() { return TroughMesh(29, 2.f, 0.1f, 6.f); }

// Places the cars in pairs, 8 units apart along the trough, with even cars at x = -0.8 and odd
// ones at 0.8. Height follows the slope: car 5 gets z = 4 + 8 * 2 = 20 and y = 0.2 - 2 = -1.8. The
// last, car 10, starts at z = 44, still on the 58 units.
Vector3 StartOf(int car) {
  float z = 4.f + 8.f * static_cast<float>(car / 2);
  return {car % 2 == 0 ? -0.8f : 0.8f, 0.2f - 0.1f * z, z};
}

void BM_PhysicsStepElevenCarsOnTrough(benchmark::State& state) {
  Engine engine;
  Scene& scene = SceneManager::GetActiveScene();
  Trough(scene, SlideModule());
  Quaternion downhill = Quat::LookRotation({0.f, -0.1f, 1.f});
  std::vector<Car> cars;
  for (int i = 0; i < kCars; ++i) {
    cars.push_back(MakeCar(scene, StartOf(i), downhill));
    // The torque is set once; restart resets only the pose and the velocities of the bodies.
    for (WheelCollider* w : cars.back().wheels) w->SetMotorTorque(20.f);
  }
  PhysicsWorld& world = scene.physics();
  auto restart = [&] {
    for (int i = 0; i < kCars; ++i) {
      Rigidbody& body = *cars[static_cast<size_t>(i)].body;
      body.SetPosition(StartOf(i));
      body.SetRotation(downhill);
      body.SetVelocity(Vec3::zero);
      body.SetAngularVelocity(Vec3::zero);
    }
  };
  // One simulated second (50 steps of 0.02 s) passes untimed, so the timing does not start with
  // the cars just placed.
  for (int i = 0; i < 50; ++i) world.Step(kStep);
  int steps = 0;
  for (auto _ : state) {
    // Back to the top before the leaders run off the end of the module.
    if (++steps % 150 == 0) {
      // Each stretch is 3 simulated seconds (150 steps); moving the cars back is kept out of the
      // measured time.
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    world.Step(kStep);
  }
  // An iteration steps all eleven cars, so the item rate is in car-steps, not world steps.
  state.SetItemsProcessed(state.iterations() * kCars);
  state.SetLabel("items = car-steps");
}
BENCHMARK(BM_PhysicsStepElevenCarsOnTrough)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownOntoTrough(benchmark::State& state) {
  Engine engine;
  Scene& scene = SceneManager::GetActiveScene();
  Trough(scene, SlideModule());
  for (int i = 0; i < kCars; ++i) MakeCar(scene, StartOf(i));
  scene.physics().Step(kStep);
  const bool hitWanted = state.range(0) == 1;
  int i = 0;
  for (auto _ : state) {
    // Cycles z through 0.5 to 49.5 so that successive rays meet different parts of the mesh. The
    // origin drops with the slope to stay 2 units above y = -0.1 * z: at z = 20.5 it is -0.05.
    float z = static_cast<float>(i++ % 50) + 0.5f;
    Vector3 origin{hitWanted ? 0.3f : 10.f, 2.f - 0.1f * z, z};
    RaycastHit hit;
    benchmark::DoNotOptimize(Physics::Raycast(origin, Vec3::down, hit, 20.f));
  }
  state.SetLabel(hitWanted ? "hit" : "miss");
}
BENCHMARK(BM_RaycastDownOntoTrough)->Arg(1)->Arg(0);

}  // namespace
