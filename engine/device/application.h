#pragma once
// The running application: frame-rate target, version, platform, focus and pause, quitting, opening
// web pages, and the notifications the window layer raises (low memory, focus, pause).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android };

class Application {
 public:
  // Frames per second the loop aims for; -1, the default, leaves it to the platform (as any value
  // below 1 does).
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static std::string_view version();
  static RuntimePlatform platform();
  static bool isFocused();
  static bool runInBackground();
  static void SetRunInBackground(bool run);

  // Hands an http, https or mailto address to the desktop's opener (never through a shell); anything
  // else is refused with a warning on the engine log. True when the opener took it.
  static bool OpenURL(std::string_view url);
  // Runs a program from its argument list, the program's name first; true when it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  // Tests replace the launcher; an empty one restores the real one.
  static void SetLauncher(Launcher launcher);

  static void Quit();  // the main loop ends after the current frame
  static bool quitRequested();

  static Event<>& lowMemory();
  static Event<bool>& focusChanged();  // true when focus came back
  static Event<bool>& pauseChanged();  // true when the application went to the background
  // The window layer reports; listeners hear only changes, and every low-memory warning.
  static void RaiseLowMemory();
  static void RaiseFocusChanged(bool focused);
  static void RaisePauseChanged(bool paused);
  // Settings, notifications and their listeners as a process starts with them.
  static void Reset();
};

}  // namespace engine
