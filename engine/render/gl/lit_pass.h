#pragma once
// Meshes lit by one directional light and an ambient term, in one flat colour each. Both faces of a
// triangle are lit, so slides read right from above and below. Vertex buffers are made the first time a
// mesh is drawn and dropped once the mesh is gone.
#include <map>
#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/render/gl/gl_object.h"
#include "engine/render/mesh.h"
#include "engine/render/scene_draw_list.h"

namespace engine::gl {

class LitPass {
 public:
  struct Lighting {
    glm::mat4 viewProjection{1.f};
    Vector3 cameraPosition{0.f};
    Vector3 lightDirection{0.f, -1.f, 0.f};  // the way the light travels
    float ambient = 0.4f;
    float diffuse = 0.6f;
  };

  LitPass();
  void Begin(const Lighting& lighting);
  void Draw(const MeshDrawItem& item);
  // Frees the buffers of meshes no one holds any more.
  void DropUnused();

 private:
  struct GpuMesh {
    std::weak_ptr<const RenderMesh> source;
    GlObject vao;
    GlObject vertices;
    GlObject indices;
    GLsizei indexCount = 0;
  };
  const GpuMesh& Upload(const std::shared_ptr<const RenderMesh>& mesh);

  GlObject program_;
  GLint viewProjection_ = -1, model_ = -1, normalMatrix_ = -1, color_ = -1, camera_ = -1, light_ = -1, ambient_ = -1,
        diffuse_ = -1;
  std::map<const RenderMesh*, GpuMesh> meshes_;
};

}  // namespace engine::gl
