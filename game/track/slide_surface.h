#pragma once
// The running surface of a module: the cross-section swept along the centre line. The cross-section stays
// level sideways, so two modules whose ends meet in position and yaw meet edge to edge.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "game/track/centre_line.h"
#include "game/track/module_catalogue.h"

namespace game {

// Sideways offset and height above the centre line, left rim crest to right rim crest.
std::vector<engine::Vector2> CrossSectionProfile(const CrossSection& section);
// Height of the surface at a sideways offset; the crest's height beyond it.
float SurfaceHeight(const CrossSection& section, float offset);

engine::RenderMesh BuildSlideSurface(const CentreLine& line, const CrossSection& section);

}  // namespace game
