/*
 * Routes pairs of one convex shape type and a triangle mesh to a supplied factory function, always
 * handing it the convex side first.
 */
#include "engine/physics/mesh_contacts.h"

namespace engine {

MeshContacts::MeshContacts(btCollisionDispatcher& dispatcher, int shapeType, MakeMeshPairAlgorithm make) {
  create_.shapeType = shapeType;
  create_.make = make;
  // The dispatcher keeps the pointer to create_, so this object must live as long as the
  // dispatcher makes algorithms.
  for (int mesh : {TRIANGLE_MESH_SHAPE_PROXYTYPE, SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE}) {
    dispatcher.registerCollisionCreateFunc(shapeType, mesh, &create_);
    dispatcher.registerCollisionCreateFunc(mesh, shapeType, &create_);
  }
}

btCollisionAlgorithm* MeshContacts::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                         const btCollisionObjectWrapper* body0,
                                                                         const btCollisionObjectWrapper* body1) {
  // Only shape-and-mesh pairs are registered, so if body0 is not the shape, body1 is.
  const bool shapeFirst = body0->getCollisionShape()->getShapeType() == shapeType;
  return make(info, shapeFirst ? body0 : body1, shapeFirst ? body1 : body0);
}

}  // namespace engine
