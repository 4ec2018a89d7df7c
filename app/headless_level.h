#pragma once
// One level built the way a race builds it, in a headless engine of its own, for the tools to inspect:
// the race path, the slide's modules, the finish anchor it ends at and where the cars were placed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/loop/engine.h"
#include "game/track/toboggan_module.h"
#include "scenes/game_content.h"

namespace app {

struct SpawnPoint {
  engine::Vector3 position{0.f};
  bool player = false;
};

class HeadlessLevel {
 public:
  // `levelNumber` is zero-based, as stored. The level is built on the scene its catalogue entry names.
  HeadlessLevel(const scenes::GameContent& content, int levelNumber);
  ~HeadlessLevel();
  HeadlessLevel(const HeadlessLevel&) = delete;
  HeadlessLevel& operator=(const HeadlessLevel&) = delete;

  // The race path was completed (thinned, its last point repeated) within a few frames.
  bool ready() const { return ready_; }
  bool premade() const { return premade_; }
  // A premade level whose template was missing and that was generated instead.
  bool fellBack() const { return fellBack_; }
  const std::vector<engine::Vector3>& path() const { return *path_; }
  float pathLength() const;
  // From the finish up to the start module.
  const std::vector<game::TobogganModule*>& modules() const { return modules_; }
  // The finish anchor whose joint is nearest the path's end; null when the scene has none.
  game::TobogganModule* finish() const { return finish_; }
  const std::vector<SpawnPoint>& spawns() const { return spawns_; }
  // The game's error diagnostics while the level was built.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void Inspect();

  engine::Engine engine_;
  bool ready_ = false;
  bool premade_ = false;
  bool fellBack_ = false;
  std::shared_ptr<const std::vector<engine::Vector3>> path_ = std::make_shared<std::vector<engine::Vector3>>();
  std::vector<game::TobogganModule*> modules_;
  game::TobogganModule* finish_ = nullptr;
  std::vector<SpawnPoint> spawns_;
  std::vector<std::string> errors_;
};

}  // namespace app
