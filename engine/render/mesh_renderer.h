#pragma once
// Draws a shared mesh at its object's pose in one flat colour.
#include <memory>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<const RenderMesh> mesh;
  Color color = Color::white;
};

}  // namespace engine
