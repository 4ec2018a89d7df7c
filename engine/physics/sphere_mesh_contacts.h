#pragma once
// Spheres against triangle meshes (the cars' ground triggers and the balls on the slide): the contact
// points Bullet's general convex-against-mesh path finds, found without making and freeing a collision
// algorithm for every triangle the sphere's box reaches; for a trigger, only whether it touches.
// Physics sources only.
#include "engine/physics/mesh_contacts.h"

namespace engine {

btCollisionAlgorithm* MakeSphereMeshAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                              const btCollisionObjectWrapper* sphere,
                                              const btCollisionObjectWrapper* mesh);

}  // namespace engine
