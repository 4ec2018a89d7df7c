#pragma once
// The one listener of the running engine: a global volume over every source, and a pause that holds
// every voice where it is.
namespace engine {

class AudioListener {
 public:
  static float volume();  // 1 when no engine runs
  static void SetVolume(float volume);
  static bool pause();
  static void SetPause(bool pause);
};

}  // namespace engine
