#pragma once
// Shared by the slide module suites: the shipped catalogue, a scene with its templates registered, and
// the race path and clearance of a built chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/scene/resources.h"
#include "game/common/game_layers.h"
#include "game/track/centre_line.h"
#include "game/track/module_catalogue_json.h"
#include "game/track/module_templates.h"
#include "game/track/path_optimizer.h"
#include "game/track/toboggan_module.h"

namespace game::slide_test {

using engine::Vector3;

inline const ModuleCatalogue& ShippedCatalogue() {
  static const ModuleCatalogue catalogue = [] {
    engine::JsonReader reader{std::string(kModuleCatalogueFile)};
    ModuleCatalogue loaded = LoadModuleCatalogue(kModuleCataloguePath, reader);
    for (const engine::ContentError& error : reader.errors()) ADD_FAILURE() << error.ToString();
    return loaded;
  }();
  return catalogue;
}

class SlideScene : public ::testing::Test {
 protected:
  void SetUp() override {
    GameLayers::NameLayers();
    templates = ModuleTemplates::Register(ShippedCatalogue());
  }
  void TearDown() override { engine::Resources::Clear(); }

  engine::Engine engine;
  ModuleTemplates templates;
};

inline float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Level directions in degrees between two horizontal headings.
inline float HeadingBetween(const Vector3& a, const Vector3& b) {
  return engine::Vector::Angle(Vector3{a.x, 0.f, a.z}, Vector3{b.x, 0.f, b.z});
}

// The run-time builder's assembly: each module's markers go in front of those already there, so modules
// listed from the finish up give the path in race order.
inline std::vector<Vector3> RacePath(const std::vector<TobogganModule*>& fromFinish) {
  std::vector<Vector3> path;
  for (TobogganModule* module : fromFinish) {
    const std::vector<Vector3> markers = module->Path();
    path.insert(path.begin(), markers.begin(), markers.end());
  }
  return PathOptimizer{}.OptimizePath(path);
}

inline float PathLength(const std::vector<Vector3>& path) {
  float length = 0.f;
  for (size_t i = 1; i < path.size(); ++i) length += engine::Vector::Distance(path[i - 1], path[i]);
  return length;
}

// Smallest height between two points of the path that lie within a slide's width of each other seen
// from above but more than `apart` units from each other along it: where the slide passes over itself.
inline float Clearance(const std::vector<Vector3>& path, float apart, float width) {
  std::vector<float> along(path.size(), 0.f);
  for (size_t i = 1; i < path.size(); ++i) along[i] = along[i - 1] + engine::Vector::Distance(path[i - 1], path[i]);
  float clearance = INFINITY;
  for (size_t i = 0; i < path.size(); ++i) {
    for (size_t j = i + 1; j < path.size(); ++j) {
      if (along[j] - along[i] > apart && HorizontalDistance(path[i], path[j]) < width) {
        clearance = std::min(clearance, std::abs(path[i].y - path[j].y));
      }
    }
  }
  return clearance;
}

}  // namespace game::slide_test
