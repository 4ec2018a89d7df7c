#pragma once
// Everything a module's objects are made from, worked out once per description and shared by all its
// instances: markers, joint, spots and the surface meshes, in the module's own space.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision_mesh.h"
#include "engine/render/mesh.h"
#include "game/track/centre_line.h"
#include "game/track/module_catalogue.h"

namespace game {

struct SpotPose {
  SpotKind kind = SpotKind::obstacle;
  engine::Vector3 position{0.f};
  float yaw = 0.f;  // along the flow
};

struct ModuleShape {
  std::string name;
  CentreLine line;
  std::vector<engine::Vector3> markers;  // upstream to downstream, both ends included
  engine::Vector3 endLinkPosition{0.f};
  float endLinkYaw = 0.f;  // the flow's yaw at the upstream end
  std::vector<SpotPose> spots;
  std::shared_ptr<const engine::RenderMesh> surface;
  std::shared_ptr<const engine::CollisionMesh> collision;

  ModuleShape(std::string moduleName, const std::vector<ModulePiece>& pieces, const std::vector<ModuleSpot>& spotList,
              const ModuleCatalogue& catalogue);

  SpotPose Place(const ModuleSpot& spot) const;

 private:
  CrossSection section_;
};

}  // namespace game
