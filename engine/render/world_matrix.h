#pragma once
// Matrices from transforms, as drawing needs them.
#include <glm/mat4x4.hpp>

#include "engine/core/math.h"

namespace engine {

class Transform;

// The object's local space to world space: every ancestor's translation, rotation and scale in turn.
glm::mat4 LocalToWorldMatrix(const Transform& transform);

// Translation, rotation and scale of one level.
glm::mat4 PoseMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace engine
