/*
 * Draws a frame in layers: the world in 3D, an optional radial blur, then broken glass and the UI.
 * Render aims it at framebuffer 0 and Capture at an offscreen target that it reads back, both
 * through Impl::Draw. When the blur runs, the world goes into blurSource first and the blur pass
 * fills the real target from it, so the glass and UI above stay sharp. Blending, depth test and
 * depth mask carry over from step to step, so each step sets what it relies on.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/time.h"
#include "engine/render/box_mesh.h"
#include "engine/render/camera.h"
#include "engine/render/gl/glass_overlay.h"
#include "engine/render/gl/lit_pass.h"
#include "engine/render/gl/radial_blur_pass.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/sprite_batch.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/render/gl/world_effects_pass.h"
#include "engine/render/screen_effects.h"
#include "engine/render/ui_draw_list.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Meshes nobody holds any more lose their buffers this often.
constexpr uint64_t kDropUnusedFrames = 600;

// With the alpha factors below, a source alpha of 0.25 over a stored 1 gives 0.25 + 1 x 0.75 = 1,
// while the colour is mixed a quarter to three quarters.
void BlendOver() {
  glEnable(GL_BLEND);
  // Colour blends over; the picture's alpha stays opaque so that captures read as solid pixels.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

struct Renderer::Impl {
  explicit Impl(const RenderSettings& settings) : ui(settings.defaultFont) {
    unloadListener = Resources::unloadingUnusedAssets().AddListener([this] { DropUnused(); });
  }
  // The listener captures `this`, so it has to be gone before the passes it calls into are
  // destroyed.
  ~Impl() { Resources::unloadingUnusedAssets().RemoveListener(unloadListener); }

  // What a low-memory warning lets go: buffers of meshes no one holds, text not drawn last frame.
  void DropUnused() {
    lit.DropUnused();
    ui.DropUnusedText();
  }

  void Draw(Scenes& scenes, const RenderSettings& settings, GLuint target, int width, int height);
  void DrawWorld(Scenes& scenes, const RenderSettings& settings, const Camera& camera, int width, int height);

  gl::LitPass lit;
  gl::SpriteBatch batch;
  gl::WorldEffectsPass effects;
  gl::RadialBlurPass blur;
  gl::UiPass ui;
  // Has a depth buffer, the default, because the world is depth-tested while it is drawn here.
  gl::RenderTarget blurSource;
  gl::RenderTarget capture;
  std::shared_ptr<const RenderMesh> unitBox = std::make_shared<RenderMesh>(BoxMesh());
  SceneDrawList list;
  // Counts calls of Draw, captures included.
  uint64_t frames = 0;
  ListenerId unloadListener = 0;
};

// Without a main camera the picture is still cleared to the default sky and still gets its UI.
void Renderer::Impl::Draw(Scenes& scenes, const RenderSettings& settings, GLuint target, int width, int height) {
  const Camera* camera = Camera::FindMain(scenes);
  const ScreenEffects* fx = camera ? camera->GetComponent<ScreenEffects>() : nullptr;
  if (fx && !fx->enabled()) fx = nullptr;
  // The order of the tests matters: the offscreen target is allocated only once a streak would
  // show. If it cannot be completed, the world is drawn straight into `target` without blur.
  const bool blurred = fx && fx->radialBlur &&
                       gl::RadialBlurPass::Visible(fx->blurCenter, fx->blurStrength, width, height) &&
                       blurSource.Bind(width, height);

  glBindFramebuffer(GL_FRAMEBUFFER, blurred ? blurSource.framebuffer() : target);
  glViewport(0, 0, width, height);
  const Color sky = camera ? camera->backgroundColor : Camera::kSky;
  glClearColor(sky.r, sky.g, sky.b, 1.f);
  // glClear obeys the depth mask; with depth writes off, the old depths would survive and reject
  // new pixels.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) DrawWorld(scenes, settings, *camera, width, height);

  // The layers from here on are flat, so the world's depths must not hide them.
  glDisable(GL_DEPTH_TEST);
  if (blurred) {
    // A blurred frame has not cleared `target`, so blending here could let its old contents show
    // through.
    glDisable(GL_BLEND);
    blur.Draw(blurSource.colorTexture(), width, height, target, fx->blurCenter, fx->blurStrength);
  }
  BlendOver();
  if (fx && fx->brokenGlass) gl::DrawBrokenGlass(*fx, width, height, batch);
  ui.Draw(CollectUiDrawList(scenes), width, height, batch);
  if (++frames % kDropUnusedFrames == 0) lit.DropUnused();
}

void Renderer::Impl::DrawWorld(Scenes& scenes, const RenderSettings& settings, const Camera& camera, int width,
                               int height) {
  CollectSceneDrawList(scenes, settings.taggedBoxes, unitBox, list);
  // Both sides become floats before the division; in integers 1920 / 1080 would be 1 instead of
  // about 1.78.
  const glm::mat4 viewProjection =
      camera.projectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * camera.worldToCameraMatrix();
  const Vector3 eye = camera.transform().position();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const gl::LitPass::Lighting lighting{viewProjection, eye, settings.lightDirection, settings.ambient,
                                       settings.diffuse};
  // The fourth column of a model matrix is its translation, so this measures to the item's origin,
  // not to its nearest surface.
  auto distance = [&](const MeshDrawItem& item) { return Vector::Distance(Vector3(item.model[3]), eye); };
  // Near to far, so that the depth test turns away most hidden pixels before they are shaded: the
  // software renderer's frame time is the pixels it shades.
  std::stable_sort(list.opaque.begin(), list.opaque.end(),
                   [&](const MeshDrawItem& a, const MeshDrawItem& b) { return distance(a) < distance(b); });
  lit.Begin(lighting);
  for (const MeshDrawItem& item : list.opaque) lit.Draw(item);

  // See-through surfaces test against the solid ones but hide nothing behind them.
  BlendOver();
  glDepthMask(GL_FALSE);
  effects.DrawSkidMarks(list, viewProjection, Time::timeAsDouble(), batch);
  // Far to near, since blending depends on order and no depth is written here to sort it out.
  std::sort(list.translucent.begin(), list.translucent.end(),
            [&](const MeshDrawItem& a, const MeshDrawItem& b) { return distance(a) > distance(b); });
  // Begun a second time because drawing the skid marks can switch the shader program and unbind
  // the vertex array.
  lit.Begin(lighting);
  for (const MeshDrawItem& item : list.translucent) lit.Draw(item);
  effects.DrawParticles(list, viewProjection, camera.transform().rotation(), batch);
  glDepthMask(GL_TRUE);
}

// Impl is built from settings_, as the parameter has already been moved from; settings_ must
// therefore be initialised first.
Renderer::Renderer(RenderSettings settings)
    : settings_(std::move(settings)), impl_(std::make_unique<Impl>(settings_)) {}

Renderer::~Renderer() = default;

// A height of 0 would otherwise reach the aspect ratio as a divisor.
void Renderer::Render(Scenes& scenes, int width, int height) {
  if (width < 1 || height < 1) return;
  impl_->Draw(scenes, settings_, 0, width, height);
}

// Gives RGBA bytes, four a pixel, top row first; empty when a side is below 1 or the target cannot
// be completed.
std::vector<uint8_t> Renderer::Capture(Scenes& scenes, int width, int height) {
  if (width < 1 || height < 1 || !impl_->capture.Bind(width, height)) return {};
  impl_->Draw(scenes, settings_, impl_->capture.framebuffer(), width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->capture.framebuffer());
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
  // Rows without padding, to match the width x 4 bytes that `row` assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads from the bottom row up.
  for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom) {
    // Rows trade places from the outside in: of five, 0 and 4 swap, then 1 and 3, and row 2 stays.
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  }
  return pixels;
}

}  // namespace engine
