#pragma once
// Size of the screen (the window when windowed) in pixels, and its density.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // Sizes below 1 pixel are ignored.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void Reset();  // the resolution and density a process starts with
};

}  // namespace engine
