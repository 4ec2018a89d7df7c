#include "engine/render/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/device/system_info.h"

namespace engine {
namespace {

// Extensions some drivers offer for the device's memory, both in KiB.
constexpr GLenum kNvxTotalMemory = 0x9048;
constexpr GLenum kAtiTextureFreeMemory = 0x87FC;

// Mesa's renderer query, on a GLX context (SDL's X11 driver); other drivers keep their answer to themselves.
int MesaVideoMemoryMB() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string(driver) != "x11") return 0;
  Display* display = glXGetCurrentDisplay();
  if (!display || !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer")) return 0;
  unsigned int megabytes = 0;
  return glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &megabytes) ? static_cast<int>(megabytes)
                                                                                        : 0;
}
#if defined(__SANITIZE_ADDRESS__)
// The software driver keeps some memory for the life of the process and is unloaded before the leak
// check runs, which then cannot name it, so its suppressions never match. In sanitizer builds the
// drivers stay loaded to the end.
void KeepDriversLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.ends_with("_dri.so") || name.find("libgallium") != std::string_view::npos) {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}
#else
void KeepDriversLoaded() {}
#endif

void ReportGraphicsMemory() {
  GLint kib[4] = {0, 0, 0, 0};
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    glGetIntegerv(kNvxTotalMemory, kib);
  } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
    glGetIntegerv(kAtiTextureFreeMemory, kib);
  }
  SystemInfo::SetGraphicsMemorySize(kib[0] > 0 ? kib[0] / 1024 : MesaVideoMemoryMB());
}

}  // namespace

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

struct GlContext::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

GlContext::GlContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlContext::~GlContext() = default;

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options, std::string& error) {
  // The environment still wins: a hint never overrides SDL_VIDEODRIVER.
  if (!options.visible && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // SDL falls back to drivers that draw nowhere when no display answers; a window there is never seen.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (options.visible && (driver == "offscreen" || driver == "dummy")) {
    error = "no display to show a window on (SDL video driver " + driver + ")";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!impl->window) {
    error = std::string("no OpenGL window: ") + SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    error = "OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  KeepDriversLoaded();
  ReportGraphicsMemory();
  return std::unique_ptr<GlContext>(new GlContext(std::move(impl)));
}

int GlContext::drawableWidth() const {
  int w = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, nullptr);
  return w;
}

int GlContext::drawableHeight() const {
  int h = 0;
  SDL_GL_GetDrawableSize(impl_->window, nullptr, &h);
  return h;
}

void GlContext::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

void GlContext::Finish() { glFinish(); }

std::string GlContext::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace engine
