#pragma once
// A box centred on its origin, four vertices a face so that each face is lit flat.
#include "engine/render/mesh.h"

namespace engine {

RenderMesh BoxMesh(const Vector3& size = Vec3::one);

}  // namespace engine
