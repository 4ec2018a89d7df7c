#pragma once
// Boxes against triangle meshes (the car bodies over the slide): Bullet's own convex-against-mesh contacts,
// with the triangles that cannot touch the box left out before Bullet's test of each triangle. Physics
// sources only.
#include "engine/physics/mesh_contacts.h"

namespace engine {

btCollisionAlgorithm* MakeBoxMeshAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                           const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* mesh);

}  // namespace engine
