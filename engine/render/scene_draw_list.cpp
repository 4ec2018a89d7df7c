/*
 * Walks the objects of the loaded scenes and sorts what their enabled components show into the
 * four lists of a SceneDrawList. Meshes and styled boxes become items with their own matrix and
 * colour, split by alpha into opaque and translucent. Particle systems and skid marks are passed
 * on as bare pointers, so the list must not outlive those components.
 */
#include "engine/render/scene_draw_list.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "engine/render/world_matrix.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

// The first style whose tag matches wins, so the order of the styles matters; null leaves the
// object's box colliders undrawn.
const TaggedBoxStyle* StyleFor(const GameObject& object, const std::vector<TaggedBoxStyle>& styles) {
  for (const TaggedBoxStyle& style : styles) {
    if (object.CompareTag(style.tag)) return &style;
  }
  return nullptr;
}

}  // namespace

void SceneDrawList::Clear() {
  opaque.clear();
  translucent.clear();
  particles.clear();
  skidMarks.clear();
}

void CollectSceneDrawList(Scenes& scenes, const std::vector<TaggedBoxStyle>& boxStyles,
                          const std::shared_ptr<const RenderMesh>& unitBox, SceneDrawList& out) {
  out.Clear();
  scenes.ForEachLoaded([&](Scene& scene) {
    for (const auto& object : scene.objects()) {
      if (object->isDestroyed() || !object->activeInHierarchy() || object->components().empty()) continue;
      const TaggedBoxStyle* style = StyleFor(*object, boxStyles);
      glm::mat4 model{0.f};
      bool haveModel = false;
      // Worked out on first use and kept for the object's other components, so objects with
      // nothing to place never pay for a matrix.
      auto objectMatrix = [&]() -> const glm::mat4& {
        if (!haveModel) model = LocalToWorldMatrix(object->transform());
        haveModel = true;
        return model;
      };
      for (const auto& component : object->components()) {
        if (!component->enabled()) continue;
        Component* c = component.get();
        if (auto* renderer = dynamic_cast<MeshRenderer*>(c)) {
          if (!renderer->mesh) continue;
          auto& list = renderer->color.a < 1.f ? out.translucent : out.opaque;
          list.push_back({renderer->mesh, objectMatrix(), renderer->color});
        } else if (auto* box = dynamic_cast<BoxCollider*>(c); box && style) {
          // The size applies first, then the centre, then the object's pose, so the centre is not
          // stretched by the size: with size (4, 1, 2) and centre (0, 0.5, 0), the point (0.5, 0,
          // 0) lands at (2, 0.5, 0) in the object's space.
          glm::mat4 boxModel = glm::scale(glm::translate(objectMatrix(), box->center()), box->size());
          auto& list = style->color.a < 1.f ? out.translucent : out.opaque;
          list.push_back({unitBox, boxModel, style->color});
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
          out.particles.push_back(particles);
        } else if (auto* marks = dynamic_cast<SkidMarks*>(c)) {
          out.skidMarks.push_back(marks);
        }
      }
    }
  });
}

}  // namespace engine
