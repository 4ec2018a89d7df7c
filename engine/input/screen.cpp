/*
 * Holds one process-wide screen size and density, with defaults until they are set.
 */
#include "engine/input/screen.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 96.f;
};
ScreenState& State() {
  // Created on first use, so it is ready even for calls made during static initialisation.
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

void Screen::SetResolution(int width, int height) {
  // One bad side rejects both, keeping the old pair.
  if (width < 1 || height < 1) return;
  State().width = width;
  State().height = height;
}

void Screen::Reset() { State() = ScreenState{}; }

void Screen::SetDpi(float dpi) {
  if (dpi > 0.f) State().dpi = dpi;
}

}  // namespace engine
