#pragma once
// A flat ring in the XZ plane, facing up, centred on its origin; an inner radius of 0 makes a disc.
#include "engine/render/mesh.h"

namespace engine {

RenderMesh RingMesh(float innerRadius, float outerRadius, int segments = 32);

}  // namespace engine
