#pragma once
// What the loaded scenes show in 3D this frame: every enabled mesh renderer on an active object, the box
// colliders of objects whose tag has a box style (ground, water and pool have no mesh of their own),
// and the particle systems and skid marks.
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/mesh.h"
#include "engine/ui/color.h"

namespace engine {

class ParticleSystem;
class Scenes;
class SkidMarks;

struct TaggedBoxStyle {
  std::string tag;
  Color color;  // alpha below 1 draws the boxes see-through
};

struct MeshDrawItem {
  std::shared_ptr<const RenderMesh> mesh;
  glm::mat4 model{1.f};
  Color color;
};

struct SceneDrawList {
  std::vector<MeshDrawItem> opaque;
  std::vector<MeshDrawItem> translucent;
  std::vector<const ParticleSystem*> particles;
  std::vector<const SkidMarks*> skidMarks;

  void Clear();
};

// `unitBox` is the mesh a box collider is drawn with, scaled to the collider's size.
void CollectSceneDrawList(Scenes& scenes, const std::vector<TaggedBoxStyle>& boxStyles,
                          const std::shared_ptr<const RenderMesh>& unitBox, SceneDrawList& out);

}  // namespace engine
