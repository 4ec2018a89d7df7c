#pragma once
// GLSL 3.30 programs from source text.
#include "engine/render/gl/gl_object.h"

namespace engine::gl {

// An empty handle (program 0, which draws nothing) when a stage does not compile or the program does
// not link; the driver's message goes to the engine log under `name`.
GlObject BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace engine::gl
