/*
 * Composes a transform's matrix with those of its parents, recursing up to the root.
 */
#include "engine/render/world_matrix.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/transform.h"

namespace engine {

glm::mat4 PoseMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Applied to a point from right to left: scale, then rotation, then translation, so a level's
  // scale does not affect its own position.
  return glm::scale(glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation), scale);
}

glm::mat4 LocalToWorldMatrix(const Transform& transform) {
  glm::mat4 local = PoseMatrix(transform.localPosition(), transform.localRotation(), transform.localScale());
  const Transform* parent = transform.parent();
  return parent ? LocalToWorldMatrix(*parent) * local : local;
}

}  // namespace engine
