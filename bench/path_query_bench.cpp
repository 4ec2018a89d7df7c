// The nearest-segment query every car runs every physics step: the segment index against the plain
// scan, on a 1,000-point winding, descending path with 16 cars spread along it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "game/vehicle/path_segment_index.h"

namespace {

using engine::Vector3;

constexpr int kPoints = 1000;
constexpr int kCars = 16;

std::vector<Vector3> WindingPath() {
  std::vector<Vector3> path;
  float heading = 0.f;
  Vector3 at{0.f};
  for (int i = 0; i < kPoints; ++i) {
    path.push_back(at);
    heading += 0.08f * std::sin(i * 0.05f);
    at += Vector3{std::sin(heading), -0.3f, std::cos(heading)};
  }
  return path;
}

// Cars within the slide's width of the path, as in a race.
std::vector<Vector3> CarsNear(const std::vector<Vector3>& path) {
  std::mt19937 random(3);
  std::uniform_int_distribution<size_t> pick(0, path.size() - 1);
  std::uniform_real_distribution<float> offset(-3.f, 3.f);
  std::vector<Vector3> cars;
  for (int i = 0; i < kCars; ++i) cars.push_back(path[pick(random)] + Vector3{offset(random), 0.5f, offset(random)});
  return cars;
}

void BM_IndexedQuery16Cars(benchmark::State& state) {
  const std::vector<Vector3> path = WindingPath();
  const std::vector<Vector3> cars = CarsNear(path);
  const game::PathSegmentIndex index(path, kPoints - 3);
  for (auto _ : state) {
    for (const Vector3& car : cars) benchmark::DoNotOptimize(index.Nearest(car));
  }
}
BENCHMARK(BM_IndexedQuery16Cars);

void BM_ScanQuery16Cars(benchmark::State& state) {
  const std::vector<Vector3> path = WindingPath();
  const std::vector<Vector3> cars = CarsNear(path);
  for (auto _ : state) {
    for (const Vector3& car : cars) {
      benchmark::DoNotOptimize(game::PathSegmentIndex::ScanNearest(path, kPoints - 3, car));
    }
  }
}
BENCHMARK(BM_ScanQuery16Cars);

}  // namespace
