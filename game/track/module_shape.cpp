/*
 * Turns a list of pieces into a centre line and derives everything else from it. The constructor
 * samples the line for markers and the upstream joint, poses the spots, then sweeps one mesh that
 * serves both drawing and collision. Place keeps working afterwards, because the line and the
 * cross-section stay in the object.
 */
#include "game/track/module_shape.h"

#include <algorithm>
#include <cmath>

#include "game/track/slide_surface.h"

namespace game {

ModuleShape::ModuleShape(std::string moduleName, const std::vector<ModulePiece>& pieces,
                         const std::vector<ModuleSpot>& spotList, const ModuleCatalogue& catalogue)
    : name(std::move(moduleName)), line(pieces, catalogue.joinGrade), section_(catalogue.crossSection) {
  // Rounds to whole gaps, so the real spacing is near markerSpacing, not equal to it: length 23 at
  // spacing 5 gives 5 gaps of 4.6 and six markers. The minimum of one keeps the division below
  // valid.
  const int gaps = std::max(1, static_cast<int>(std::lround(line.length() / catalogue.markerSpacing)));
  for (int i = 0; i <= gaps; ++i) markers.push_back(line.At(line.length() * i / gaps).position);

  const CentreLinePoint upstream = line.At(0.f);
  endLinkPosition = upstream.position;
  endLinkYaw = upstream.heading;

  for (const ModuleSpot& spot : spotList) spots.push_back(Place(spot));

  auto mesh = std::make_shared<engine::RenderMesh>(BuildSlideSurface(line, section_));
  // Reads the vertices and indices through mesh, so it has to come before the move into surface.
  collision = engine::CollisionMesh::Create(mesh->vertices, {mesh->indices.begin(), mesh->indices.end()});
  surface = std::move(mesh);
}

SpotPose ModuleShape::Place(const ModuleSpot& spot) const {
  // spot.at is a fraction of the length: 0.25 on a line of 20 samples 5 units from the upstream
  // end.
  const CentreLinePoint point = line.At(spot.at * line.length());
  const engine::Vector3 across = point.right() * spot.offset;
  return {spot.kind, point.position + across + engine::Vec3::up * SurfaceHeight(section_, spot.offset), point.heading};
}

}  // namespace game
