#pragma once
// How the renderer colours what the scenes build without a mesh of their own: the ground, water and
// pool boxes of the finish anchors and the start deck. Everything else brings its mesh and colour.
#include "engine/render/renderer.h"

namespace scenes {

engine::RenderSettings GameRenderSettings();

}  // namespace scenes
